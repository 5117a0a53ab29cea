// End-to-end checks of the WebKitGTK views over a real SDL window: a loopback page loaded, its
// location reports, the view's place in the game window, the keyboard left with the game,
// hiding and disposal, a load that cannot be made, and the engine's signal sent from outside.
// Needs an X display (the test WebKitEndToEnd runs it under xvfb-run); without one every test
// skips.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "runtime/net/webkit_views.h"
#include "tests/support/child_process.h"
#include "tests/support/loopback_server.h"
#include "tests/support/webkit_window.h"

// Last: Xlib's macros (None, Status, ...) would break the headers above.
#include <X11/Xlib.h>

namespace wh {
namespace {

class WebKitView : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::xDisplayPresent()) GTEST_SKIP() << "no X display";
        std::string error;
        ASSERT_TRUE(game.open(40, 30, error)) << error;
        window = game.window;
        views = game.views.get();
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        server.get("/one", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<html><body style='background:#3a6'>one<script>"
                "setTimeout(function(){location.replace('/two')},50)</script>"
                "</body></html>",
                "text/html");
        });
        server.get("/two", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body style='background:#36a'>two</body></html>", "text/html");
        });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
    }
    // Pumps like the game loop (events, then the views) until `done`, at most ~10 s.
    bool pumpUntil(const std::function<bool()>& done) {
        return test::pumpUntil(
            [&] {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                }
                views->pump();
                SDL_Delay(4);
            },
            done, 2500);
    }
    std::vector<Window> childrenOfGame() {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        std::vector<Window> out;
        if (XQueryTree(x, views->gameWindowId(), &root, &parent, &children, &count)) {
            out.assign(children, children + count);
            XFree(children);
        }
        return out;
    }

    test::WebKitWindow game;
    SDL_Window* window = nullptr;
    WebKitViews* views = nullptr;
    Display* x = nullptr;
    test::LoopbackServer server;
};

TEST_F(WebKitView, LoadsALoopbackPageReportsItsLocationsAndSitsAtItsViewport) {
    std::unique_ptr<WebView> view = views->create();
    std::vector<WebLocation> reports;
    view->onLocationChange([&](const WebLocation& l) { reports.push_back(l); });
    // The banner of an 800 by 480 phone: the bottom 75 pixels of the window's left side.
    view->setViewport({-160, 325, 480, 75});
    view->show();
    view->load(server.base() + "/one");
    ASSERT_TRUE(pumpUntil([&] { return reports.size() >= 2; }));
    EXPECT_EQ(reports[0].address, server.base() + "/one");
    EXPECT_EQ(reports[1].address, server.base() + "/two");
    EXPECT_FALSE(reports[0].userInitiated);
    EXPECT_FALSE(reports[1].userInitiated);  // the page moved by itself
    EXPECT_EQ(view->location(), server.base() + "/two");
    EXPECT_EQ(server.seenAt("/one").size(), 1u);

    const Window native = WebKitViews::nativeWindowOf(*view);
    ASSERT_NE(native, 0u);
    Window root = 0;
    int px = 0, py = 0;
    unsigned pw = 0, ph = 0, border = 0, depth = 0;
    ASSERT_TRUE(XGetGeometry(x, native, &root, &px, &py, &pw, &ph, &border, &depth));
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 405);
    EXPECT_EQ(pw, 480u);
    EXPECT_EQ(ph, 75u);
    const auto children = childrenOfGame();
    EXPECT_NE(std::find(children.begin(), children.end(), native), children.end());
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(x, native, &attributes));
    EXPECT_EQ(attributes.map_state, IsViewable);

    // The game keeps the keyboard while the view is not clicked into.
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    EXPECT_NE(focus, native);

    // The view moves with the game window.
    SDL_SetWindowPosition(window, 140, 90);
    pumpUntil([&] {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(window, &wx, &wy);
        return wx == 140 && wy == 90;
    });
    Window child = 0;
    int gx = 0, gy = 0, vx = 0, vy = 0;
    XTranslateCoordinates(x, views->gameWindowId(), root, 0, 0, &gx, &gy, &child);
    XTranslateCoordinates(x, native, root, 0, 0, &vx, &vy, &child);
    EXPECT_EQ(vx - gx, 0);
    EXPECT_EQ(vy - gy, 405);

    // A new viewport moves it; hiding unmaps it; disposal removes it. GTK's requests reach the
    // server on a connection of their own: each change is awaited, then checked.
    using Place = std::array<long, 4>;
    auto placed = [&] {
        XGetGeometry(x, native, &root, &px, &py, &pw, &ph, &border, &depth);
        return Place{px, py, static_cast<long>(pw), static_cast<long>(ph)};
    };
    view->setViewport({0, 0, 100, 60});
    pumpUntil([&] { return placed() == Place{160, 80, 100, 60}; });
    EXPECT_EQ(placed(), (Place{160, 80, 100, 60}));
    // The window shows the frame scaled 1.5x under a 40-pixel bar: the view follows.
    views->setGeometry(WindowGeometry{Letterbox({800, 480}, {1200, 800}), {160, 80}, {}});
    pumpUntil([&] { return placed() == Place{240, 160, 150, 90}; });
    EXPECT_EQ(placed(), (Place{240, 160, 150, 90}));
    view->hide();
    auto viewable = [&] {
        XGetWindowAttributes(x, native, &attributes);
        return attributes.map_state == IsViewable;
    };
    pumpUntil([&] { return !viewable(); });
    EXPECT_FALSE(viewable());
    view.reset();
    pumpUntil([&] {
        const auto now = childrenOfGame();
        return std::find(now.begin(), now.end(), native) == now.end();
    });
    const auto after = childrenOfGame();
    EXPECT_EQ(std::find(after.begin(), after.end(), native), after.end());
    // No report reaches a disposed view's listener.
    const size_t before = reports.size();
    for (int i = 0; i < 20; ++i) views->pump();
    EXPECT_EQ(reports.size(), before);
}

TEST_F(WebKitView, AListenerMayDisposeItsViewAndLocalPagesLoad) {
    std::unique_ptr<WebView> view = views->create();
    view->setViewport({0, 0, 200, 100});
    view->show();
    int reports = 0;
    view->onLocationChange([&](const WebLocation&) {
        ++reports;
        view.reset();
    });
    view->loadLocalPage("No maker's site is set <here>.");
    ASSERT_TRUE(pumpUntil([&] { return reports == 1; }));
    EXPECT_EQ(view, nullptr);
    for (int i = 0; i < 10; ++i) views->pump();
    EXPECT_EQ(reports, 1);
}

TEST_F(WebKitView, ALoadThatCannotBeMadeIsReportedAndTheViewLoadsOn) {
    std::unique_ptr<WebView> view = views->create();
    view->setViewport({0, 0, 200, 100});
    view->show();
    std::vector<std::string> failed;
    std::vector<WebLocation> reports;
    view->onLoadFailed([&](const std::string& address) {
        failed.push_back(address);
        view->loadLocalPage("Not available.");
    });
    view->onLocationChange([&](const WebLocation& l) { reports.push_back(l); });
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/";
    view->load(closed);
    ASSERT_TRUE(
        pumpUntil([&] { return !reports.empty() && reports.back().address == "about:blank"; }));
    EXPECT_EQ(failed, (std::vector<std::string>{closed}));  // then the local page came
    // A load another replaces is no failure.
    view->load(server.base() + "/two");
    view->load(server.base() + "/one");
    ASSERT_TRUE(pumpUntil([&] { return reports.back().address == server.base() + "/two"; }));
    EXPECT_EQ(failed.size(), 1u);
}

// The engine takes SIGUSR1 for its own threads when it starts; the same signal from outside
// ends the game by it (it used to crash the game). The process that gets it is a fork of this
// one, the engine running.
TEST_F(WebKitView, ASignalFromOutsideEndsTheGameByItsDefault) {
    const pid_t child = test::startChild([] {
        while (true) ::pause();
        return 0;
    });
    ASSERT_GT(child, 0);
    ::kill(child, SIGUSR1);
    const test::ChildEnd end = test::waitForChild(child, std::chrono::seconds(5));
    ASSERT_TRUE(end.finished) << "the signal was swallowed";
    EXPECT_EQ(end.signal, SIGUSR1);
}

}  // namespace
}  // namespace wh
