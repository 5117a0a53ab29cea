// Runs the game in a real window under an X server, as the game itself does: its window opened
// at 3x on a 1920 by 1080 screen and drawn at that resolution, titled with the game's name and
// showing its icon, with its web layer and no web address set. Once the home screen is at rest it
// saves the window's pixels as the server shows them (to compare with the headless frame), finds
// no web engine in its memory, and clicks the play button where the window shows it, with the X
// server's own pointer (XTest). Succeeds when the click reached the button (the camera sets off
// for the level page) and the web engine then starts, the first time a web panel is shown.
//
//   home_click <documents-folder> <window.png>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "app/desktop_web.h"
#include "app/start_up.h"
#include "runtime/device/clock.h"
#include "runtime/host/sdl_host.h"
#include "runtime/render/png.h"
#include "screens/home/home_screen.h"
#include "tests/support/home_game.h"
#include "tests/support/x_desktop.h"

namespace {

class ClickPlay : public wh::test::ShellDriver {
  public:
    ClickPlay(wh::Shell& shell, wh::SdlHost& host, wh::test::XDesktop& desktop, wh::DesktopWeb& web,
              std::string shot)
        : ShellDriver(shell), host_(host), desktop_(desktop), web_(web), shot_(std::move(shot)) {}

    void step() override {
        if (++frames_ > 32 * 40) return stop("the home screen never came to rest");
        auto* home = dynamic_cast<wh::HomeScreen*>(shell_.screen());
        if (!home) return;
        if (clicked_) {
            if (home->view()._isMoving == home->view().marker_play) {
                reached = true;
                openPanel();
                runtime_->lifecycle.exit();
            } else if (frames_ > clickedAt_ + 64) {
                stop("the click did not reach the play button");
            }
            return;
        }
        quiet_ = wh::test::homeAtRest(shell_) ? quiet_ + 1 : 0;
        if (quiet_ < 8) return;
        if (!saveWindow()) return;
        if (const std::string loaded = webEngineLibraries(); !loaded.empty())
            return stop("the web engine is in memory on the home screen: " + loaded);
        // The button's point on the stage, in the window, on the screen.
        const wh::Point p = home->view().BTN_play->localToGlobal({0, 0});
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
    // The web engine's libraries this process has mapped, one name a line; empty for none.
    static std::string webEngineLibraries() {
        std::ifstream maps("/proc/self/maps");
        std::string line, found;
        for (const char* name : {"libwebkit2gtk", "libjavascriptcoregtk", "libgtk-3"}) {
            maps.clear();
            maps.seekg(0);
            while (std::getline(maps, line)) {
                if (line.find(name) == std::string::npos) continue;
                found += name;
                found += ' ';
                break;
            }
        }
        return found;
    }

    bool saveWindow() {
        std::string error;
        auto shown = desktop_.capture(host_.window(), error);
        if (shown && wh::writePng(*shown, shot_, error)) return true;
        stop("the window could not be saved: " + error);
        return false;
    }

    // The first web panel starts the engine: a page saying the maker's site is not set.
    void openPanel() {
        if (web_.engine()) return stop("the web engine ran before any page was shown");
        web_.layer().openMakerPage(std::nullopt);
        if (!web_.engine()) return stop("the first web panel did not start the web engine");
        if (webEngineLibraries().find("libwebkit2gtk") == std::string::npos)
            return stop("the web engine started without WebKit");
        web_.layer().closePanel();
    }

    void stop(const std::string& why) {
        failure = why;
        runtime_->lifecycle.exit();
    }

    wh::SdlHost& host_;
    wh::test::XDesktop& desktop_;
    wh::DesktopWeb& web_;
    std::string shot_;
    int frames_ = 0, quiet_ = 0, clickedAt_ = 0;
    bool clicked_ = false;
};

int fail(const std::string& why) {
    std::fprintf(stderr, "home_click: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: home_click <documents-folder> <window.png>");
    ::setenv("WOOLHAVEN_DOCUMENTS", argv[1], 1);
    // No web address of the player's: only the shipped settings, which set none.
    ::setenv("XDG_CONFIG_HOME", argv[1], 1);
    ::unsetenv("WOOLHAVEN_SETTINGS");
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
    if (!(host->core().frameSize() == wh::FrameSize{1440, 960}))
        return fail("the game does not draw at the window's resolution");
    if (desktop.title(host->window()) != "Woolhaven") return fail("the window's title is wrong");
    if (desktop.iconSize(host->window()) != std::pair<long, long>{256, 256})
        return fail("the window does not show the game's icon");
    // The home screen's wanderers draw from the seed the headless run it is compared with uses.
    wh::SystemRandom random(wh::test::kHomeClickSeed);
    wh::test::HomeGame parts(&random, ressources);
    const auto web = wh::DesktopWeb::create(*host, ressources, wh::webEngineModule());
    if (!web) return fail("no web layer over the window");
    parts.setup.web = &web->layer();
    auto game = wh::GameShell::create(parts.setup, host->runtime().audio, error);
    if (!game) return fail(error);
    ClickPlay app(game->shell(), *host, desktop, *web, argv[2]);
    host->run(app);
    if (!app.reached) return fail(app.failure);
    return 0;
}
