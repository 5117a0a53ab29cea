// Shows the shot stage in a real window under an X server and takes the window through the
// changes a desktop player makes: it opens fitted to the screen, is resized wide and tall, goes
// fullscreen with F11 and comes back with Alt+Enter, both typed on the server's keyboard. After
// each change the stage runs a few more ticks (so only changed parts are redrawn) and the
// window's pixels are read back from the server:
//
//   window_steps <out-folder>
//
// writes <step>.png and, in steps.txt, one line "<step> <width> <height> <ticks>" per step.

#include <cstdio>
#include <fstream>
#include <string>

#include "runtime/host/sdl_host.h"
#include "runtime/render/png.h"
#include "tests/runtime/host/window_shot/shot_app.h"
#include "tests/support/x_desktop.h"

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "window_steps: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: window_steps <out-folder>");
    const std::string folder = argv[1];
    wh::test::XDesktop desktop;
    if (!desktop.open()) return fail("no X display");
    std::string error;
    wh::SdlHostOptions options;
    options.deviceProfile = "mouse";  // the desktop's 480 by 320 frame
    auto host = wh::SdlHost::create(error, options);
    if (!host) return fail(error);
    SDL_Window* window = host->window();
    const auto pump = [&] { host->pumpEvents(); };

    wh::testing::ShotApp app;
    int ticks = 0;
    std::ofstream steps(folder + "/steps.txt");
    const auto step = [&](const std::string& name, int moreTicks) {
        host->run(app, moreTicks);
        ticks += moreTicks;
        SDL_Delay(50);
        pump();
        auto shot = desktop.capture(window, error);
        if (!shot || !wh::writePng(*shot, folder + "/" + name + ".png", error)) return false;
        steps << name << ' ' << shot->width() << ' ' << shot->height() << ' ' << ticks << '\n';
        return true;
    };
    const auto sized = [&](int w, int h) {
        return [&host, w, h] { return host->windowSize() == wh::FrameSize{w, h}; };
    };

    if (!step("open", 9)) return fail(error);
    SDL_SetWindowSize(window, 1000, 500);
    if (!wh::test::waitFor(pump, sized(1000, 500))) return fail("the window did not widen");
    if (!step("wide", 3)) return fail(error);
    SDL_SetWindowSize(window, 600, 700);
    if (!wh::test::waitFor(pump, sized(600, 700))) return fail("the window did not grow tall");
    if (!step("tall", 3)) return fail(error);

    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    desktop.movePointer(x + 300, y + 350);  // keys go to the window under the pointer
    desktop.type(XK_F11);
    SDL_Rect screen{};
    SDL_GetDisplayBounds(0, &screen);
    if (!wh::test::waitFor(pump, [&] {
            return host->fullscreen() && host->windowSize() == wh::FrameSize{screen.w, screen.h};
        }))
        return fail("F11 did not fill the screen");
    if (!step("fullscreen", 3)) return fail(error);
    desktop.type(XK_Return, XK_Alt_L);
    if (!wh::test::waitFor(pump, [&] { return !host->fullscreen() && sized(600, 700)(); }))
        return fail("Alt+Enter did not bring the window back");
    if (!step("windowed", 3)) return fail(error);
    return 0;
}
