// Runs the game in a real window under an X server, the desktop's 480 by 320 frame opened at 3x
// on a 1920 by 1080 screen, titled with the game's name and showing its icon, and once the home
// screen is at rest clicks its play button where the window shows it, with the X server's own
// pointer (XTest). Succeeds when the click reached the button: the camera sets off for the level
// page.
//
//   home_click <documents-folder>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/start_up.h"
#include "runtime/host/sdl_host.h"
#include "screens/home/home_screen.h"
#include "tests/support/home_game.h"
#include "tests/support/x_desktop.h"

namespace {

class ClickPlay : public wh::test::ShellDriver {
  public:
    ClickPlay(wh::Shell& shell, wh::SdlHost& host, wh::test::XDesktop& desktop)
        : ShellDriver(shell), host_(host), desktop_(desktop) {}

    void step() override {
        if (++frames_ > 32 * 40) return stop("the home screen never came to rest");
        auto* home = dynamic_cast<wh::HomeScreen*>(shell_.screen());
        if (!home) return;
        if (clicked_) {
            if (home->_isMoving == home->marker_play) {
                reached = true;
                runtime_->lifecycle.exit();
            } else if (frames_ > clickedAt_ + 64) {
                stop("the click did not reach the play button");
            }
            return;
        }
        const bool resting = home->APPSTATE == wh::AppState::GAME_PLAY && !home->_isMoving &&
                             !shell_.fading() && !home->buttons().BTN_rec();
        quiet_ = resting ? quiet_ + 1 : 0;
        if (quiet_ < 8) return;
        // The button's point on the stage, in the window, on the screen.
        const wh::Point p = home->BTN_play->localToGlobal({0, 0});
        const wh::Rect s = host_.windowView().geometry().stageToScreen({p.x, p.y, 0, 0});
        std::printf("home_click: window %dx%d, play button at stage %.1f,%.1f, screen %.1f,%.1f\n",
                    host_.windowSize().width, host_.windowSize().height, p.x, p.y, s.x, s.y);
        desktop_.click(static_cast<int>(s.x), static_cast<int>(s.y));
        clicked_ = true;
        clickedAt_ = frames_;
    }

    bool reached = false;
    std::string failure;

  private:
    void stop(const std::string& why) {
        failure = why;
        runtime_->lifecycle.exit();
    }

    wh::SdlHost& host_;
    wh::test::XDesktop& desktop_;
    int frames_ = 0, quiet_ = 0, clickedAt_ = 0;
    bool clicked_ = false;
};

int fail(const std::string& why) {
    std::fprintf(stderr, "home_click: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: home_click <documents-folder>");
    ::setenv("WOOLHAVEN_DOCUMENTS", argv[1], 1);
    wh::test::XDesktop desktop;
    if (!desktop.open()) return fail("no X display");
    // The game's own start: its command line (none), its packages and its icon.
    wh::SdlHostOptions options;
    std::filesystem::path ressources;
    const char* const noArguments[] = {"woolhaven"};
    if (wh::prepareStart(1, noArguments, options, ressources)) return fail("no start");
    std::string error;
    auto host = wh::SdlHost::create(error, options);
    if (!host) return fail(error);
    if (!(host->windowSize() == wh::FrameSize{1440, 960}))
        return fail("the window did not open at 3x");
    if (desktop.title(host->window()) != "Woolhaven") return fail("the window's title is wrong");
    if (desktop.iconSize(host->window()) != std::pair<long, long>{256, 256})
        return fail("the window does not show the game's icon");
    wh::test::HomeGame parts(&host->runtime().random, ressources);
    auto game = wh::GameShell::create(parts.setup, host->runtime().audio, error);
    if (!game) return fail(error);
    ClickPlay app(game->shell(), *host, desktop);
    host->run(app);
    if (!app.reached) return fail(app.failure);
    return 0;
}
