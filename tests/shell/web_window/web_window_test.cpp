// Pictures of the web panels and the banner as a player sees them: the whole game runs in the
// window host with the desktop web layer (WebKit views over the window), against loopback fakes
// of the maker's site, the score server, the social network and the advert page named in a
// settings file. The player opens the maker's page, then the score table (the fake dialog logs
// the player in at once), then starts level 1 with the banner. Runs only when
// WH_WEB_WINDOW_PICTURES names a folder, under a display, with the device profile in
// WOOLHAVEN_DEVICE:
//
//   WH_WEB_WINDOW_PICTURES=/tmp/web WOOLHAVEN_DEVICE=arm,1280x720
//   xvfb-run -a -s "-screen 0 1600x900x24" ./test_web_window

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "actors/game_classes.h"
#include "app/desktop_web.h"
#include "app/game_shell.h"
#include "runtime/host/sdl_host.h"
#include "runtime/input/input.h"
#include "runtime/net/url.h"
#include "runtime/render/png.h"
#include "screens/home/home_screen.h"
#include "screens/home/register_home.h"
#include "screens/level/level_registration.h"
#include "shell/intro_screen.h"
#include "tests/support/home_game.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scratch_dir.h"

// Last: Xlib's macros would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wh {
namespace {

namespace fs = std::filesystem;

std::string page(const std::string& colour, const std::string& body) {
    return "<!DOCTYPE html><html><body style='margin:0;background:" + colour +
           ";font:15px sans-serif;color:#222'>" + body + "</body></html>";
}

// The maker's site, the score server, the social network and the advert page.
void serveFakes(test::LoopbackServer& s) {
    s.get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("#fff7e0",
                             "<h2 style='margin:12px'>Woolhaven's maker</h2>"
                             "<p style='margin:12px'>The maker's page, served by "
                             "a loopback test server.</p>"),
                        "text/html");
    });
    s.get("/dialog/oauth", [](const httplib::Request& req, httplib::Response& res) {
        // The player agrees at once: back to the game with a code and the game's state.
        res.set_redirect(req.get_param_value("redirect_uri") +
                         "?code=good-code&state=" + percentEncode(req.get_param_value("state")));
    });
    s.get("/login_success.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("#fff", "Logged in."), "text/html");
    });
    s.post("/oauth/access_token", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"access_token":"tok-window"})", "application/json");
    });
    s.get("/me", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"id":"1001","name":"Ada Shepherd","location":{"name":"Hexham"}})",
                        "application/json");
    });
    s.get("/me/friends", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"data":[{"id":"2002"},{"id":"3003"}]})", "application/json");
    });
    for (const char* p : {"/woolhaven/score_create.php", "/woolhaven/score_update.php"}) {
        s.post(p, [](const httplib::Request&, httplib::Response& res) {
            res.set_content("msg=1", "text/plain");
        });
    }
    s.get("/woolhaven/score_view.php", [](const httplib::Request& req, httplib::Response& res) {
        const std::string uid = req.get_param_value("uid");
        res.set_content(page("#eef6ea",
                             "<h3 style='margin:8px'>High scores</h3><table style='margin:8px' "
                             "border='1' cellpadding='4'><tr><th>Player</th><th>Score</th></tr>"
                             "<tr><td>Bo</td><td>4210</td></tr><tr><td><b>Ada Shepherd (" +
                                 uid +
                                 ")</b></td><td><b>1</b></td></tr><tr><td>Cy</td><td>377</td></tr>"
                                 "</table>"),
                        "text/html");
    });
    s.get("/woolhaven/leadbolt.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("#1d4e89",
                             "<div style='color:#fff;padding:6px 10px;font:bold "
                             "16px sans-serif'>Test advert &middot; loopback</div>"),
                        "text/html");
    });
}

class WebWalk : public test::ShellDriver {
  public:
    WebWalk(Shell& shell, SdlHost& host, DesktopWeb& web, fs::path folder)
        : ShellDriver(shell), host_(host), web_(web), folder_(std::move(folder)) {}

    void step() override {
        ++ticks_;
        if (ticks_ > 32 * 50) {
            ADD_FAILURE() << "the walk did not end; at step " << step_;
            runtime_->lifecycle.exit();
            return;
        }
        auto* home = dynamic_cast<HomeScreen*>(shell_.screen());
        const bool homeQuiet = home && home->APPSTATE == AppState::GAME_PLAY &&
                               !home->view()._isMoving && !shell_.fading() && !home->view().BTN_rec;
        quiet_ = homeQuiet ? quiet_ + 1 : 0;
        auto press = [&](const Actor* button) {
            const Point p = button->localToGlobal({0, 0});
            runtime_->input.dispatchMouse(MouseKind::Down, p.x, p.y);
            runtime_->input.dispatchMouse(MouseKind::Up, p.x, p.y);
            quiet_ = 0;
            ++step_;
        };
        WebView* panel = web_.layer().swv();
        const std::string at = panel ? panel->location() : "";
        switch (step_) {
            case 0:
                if (quiet_ > 4) press(home->view().BTN_info);
                break;
            case 1:
                if (quiet_ > 4) press(home->view().BTN_logo);
                break;
            case 2:  // the maker's page, once loaded and drawn
                if (settled(at.find("127.0.0.1") != std::string::npos && quiet_ > 0, "maker"))
                    press(home->view().BTN_return);
                break;
            case 3:
                if (quiet_ > 4) press(home->view().BTN_book);
                break;
            case 4:
                if (quiet_ > 4) press(home->view().BTN_score);
                break;
            case 5:
                if (settled(at.find("score_view.php?uid=") != std::string::npos, "table"))
                    press(home->view().BTN_return);
                break;
            case 6:
                if (quiet_ > 4) press(home->view().BTN_load);
                break;
            case 7: {  // level 1 in play, the banner over it
                const bool playing = !home && shell_.screen() &&
                                     shell_.screen()->APPSTATE == AppState::GAME_PLAY &&
                                     shell_.ready();
                if (settled(playing, "banner")) {
                    done = true;
                    runtime_->lifecycle.exit();
                }
                break;
            }
        }
    }

    bool done = false;
    int pictures = 0;

  private:
    // Waits a second after `ready` first holds (the page drawn), then takes the picture.
    bool settled(bool ready, const char* name) {
        if (!ready) {
            since_ = 0;
            return false;
        }
        if (++since_ < 32) return false;
        since_ = 0;
        capture(name);
        return true;
    }

    // The window as the X server shows it, the web views inside it included.
    void capture(const char* name) {
        host_.present();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(host_.window(), &info);
        Display* d = info.info.x11.display;
        XSync(d, False);
        const FrameSize size = host_.windowSize();
        XImage* image =
            XGetImage(d, info.info.x11.window, 0, 0, size.width, size.height, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr) << name;
        BitmapData pixels(size.width, size.height, false);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                pixels.setPixel32(x, y, 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu));
        XDestroyImage(image);
        std::string error;
        EXPECT_TRUE(writePng(pixels, folder_ / (std::string(name) + ".png"), error)) << error;
        ++pictures;
    }

    SdlHost& host_;
    DesktopWeb& web_;
    fs::path folder_;
    int step_ = 0;
    int quiet_ = 0;
    int since_ = 0;
    int ticks_ = 0;
};

TEST(WebWindow, PicturesOfThePanelsAndTheBanner) {
    const char* folder = std::getenv("WH_WEB_WINDOW_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set WH_WEB_WINDOW_PICTURES to take pictures";
    fs::create_directories(folder);
    test::LoopbackServer fakes;
    serveFakes(fakes);
    ASSERT_TRUE(fakes.start());

    const test::ScratchDir scratch("wh-web-window");
    fs::create_directories(scratch.path / "docs");
    ::setenv("WOOLHAVEN_DOCUMENTS", (scratch.path / "docs").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch.path / "config").c_str(), 1);
    const fs::path settings = scratch.path / "settings.json";
    const std::string base = fakes.base();
    std::ofstream(settings) << "{\"makerSite\":\"" << base << "\",\"advertSite\":\"" << base
                            << "\",\"socialDialogHost\":\"" << base << "\",\"socialLoginDialog\":\""
                            << base << "/dialog/oauth\","
                            << "\"socialTokenEndpoint\":\"" << base << "/oauth/access_token\","
                            << "\"socialGraph\":\"" << base << "\",\"socialLoginRedirect\":\""
                            << base << "/login_success.html\",\"socialAppId\":\"4242\"}";
    ::setenv(kWebSettingsVariable, settings.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);

    std::string error;
    auto host = SdlHost::create(error);
    ASSERT_NE(host, nullptr) << error;
    Runtime& runtime = host->runtime();
    ClassRegistry classes;
    registerGameClasses(classes);
    ScreenRegistry screens;
    registerIntroScreen(screens);
    registerHomeScreen(screens, &runtime.random);
    registerLevelScreen(screens, runtime);
    ShellSetup setup;
    setup.ressourcesRoot = fs::path(WH_SOURCE_DIR) / "ressources";
    setup.classes = &classes;
    setup.screens = &screens;
    auto web = DesktopWeb::create(*host, setup.ressourcesRoot, WH_WEB_ENGINE);
    ASSERT_NE(web, nullptr);
    setup.web = &web->layer();
    auto game = GameShell::create(setup, runtime.audio, error);
    ASSERT_NE(game, nullptr) << error;
    {
        WebWalk walk(game->shell(), *host, *web, folder);
        // The window host only activates a focused window; under a bare X server focus it.
        SDL_RaiseWindow(host->window());
        SDL_SetWindowInputFocus(host->window());
        host->run(walk, 32 * 60);
        EXPECT_TRUE(walk.done);
        EXPECT_EQ(walk.pictures, 3);
    }
    EXPECT_EQ(game->shell().mydat().uid, "1001,");
    game.reset();
    web.reset();
}

}  // namespace
}  // namespace wh
