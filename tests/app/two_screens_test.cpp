// One save folder, two screens: the game is played on the desktop's window, then started on a
// phone's screen, and back. Each start lays the home screen out for the screen in use (its home
// page filling that screen) and keeps the player's progress.

#include <gtest/gtest.h>

#include "runtime/device/trace.h"
#include "runtime/host/headless_host.h"
#include "runtime/window/stage_geometry.h"
#include "screens/home/home_screen.h"
#include "shell/save_file.h"
#include "tests/support/home_game.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

DeviceFacts desktopWindow() {
    return test::desktopWindow({1440, 960});
}

DeviceFacts phone() {
    DeviceFacts d;
    d.screenWidth = 1280;
    d.screenHeight = 720;
    d.cpuArchitecture = "ARM";
    return d;
}

struct HomeSeen {
    SaveRecord record;
    Point homePage;  // the home page's top-left corner on the stage
};

// Starts the game on `device` over `docs` and runs it until the home screen is at rest.
HomeSeen startOn(const DeviceFacts& device, const fs::path& docs) {
    HeadlessHost host(device, docs);
    test::HomeGame parts(&host.runtime().random);
    std::string error;
    auto game = GameShell::create(parts.setup, host.runtime().audio, error);
    EXPECT_NE(game, nullptr) << error;
    if (!game) return {};
    host.start(game->shell());
    host.activate();
    HomeScreen* home = nullptr;
    for (int i = 0; i < 32 * 20 && !home; ++i) {
        host.step();
        home = test::homeAtRest(game->shell());
    }
    EXPECT_NE(home, nullptr) << "the home screen never came";
    if (!home) return {};
    return {game->shell().mydat(), home->view().marker_home->localToGlobal({0, 0})};
}

TEST(TwoScreens, EachStartLaysTheHomeOutForTheScreenInUseAndKeepsTheProgress) {
    const test::ScratchDir docs("wh-two-screens");
    const HomeSeen first = startOn(desktopWindow(), docs.path);
    EXPECT_EQ(first.record.screenW, 1440);
    EXPECT_DOUBLE_EQ(first.record.scales, 3.0);
    // Where the home page lies from the screen's corner, in design units.
    const Rect firstScreen = deviceRectInStage({1440, 960});
    const Point pageFromCorner{(first.homePage.x - firstScreen.x) / 3.0,
                               (first.homePage.y - firstScreen.y) / 3.0};

    {  // The player got on: progress in the file, as a won level writes it.
        SaveFile file(docs.path);
        SaveRecord progressed = first.record;
        progressed.avail = 6;
        progressed.score = 12345;
        CapturingTrace trace;
        ASSERT_TRUE(file.write(progressed, trace));
    }

    struct Case {
        const char* what;
        DeviceFacts device;
        FrameSize screen;
        double scales;
    };
    const Case cases[] = {
        {"on a phone", phone(), {1280, 720}, 2.25},
        {"back on the desktop", desktopWindow(), {1440, 960}, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HomeSeen seen = startOn(c.device, docs.path);
        EXPECT_EQ(seen.record.screenW, c.screen.width);
        EXPECT_EQ(seen.record.screenH, c.screen.height);
        EXPECT_DOUBLE_EQ(seen.record.scales, c.scales);
        EXPECT_EQ(seen.record.avail, 6);
        EXPECT_EQ(seen.record.score, 12345);
        // The home page lies where it does on the first screen, scaled: it fills the screen,
        // neither a small block with other pages beside it nor zoomed past its edges.
        const Rect screen = deviceRectInStage(c.screen);
        EXPECT_NEAR((seen.homePage.x - screen.x) / c.scales, pageFromCorner.x, 0.5);
        EXPECT_NEAR((seen.homePage.y - screen.y) / c.scales, pageFromCorner.y, 0.5);
    }
}

// The window is made smaller while the home screen shows: the home screen stays as it was drawn
// (the window shows it scaled) until the next screen, which the game draws at the new factor.
TEST(TwoScreens, AResizedWindowIsTakenUpAtTheNextScreen) {
    const test::ScratchDir docs("wh-resized-window");
    HeadlessHost host(desktopWindow(), docs.path);
    test::HomeGame parts(&host.runtime().random);
    std::string error;
    auto game = GameShell::create(parts.setup, host.runtime().audio, error);
    ASSERT_NE(game, nullptr) << error;
    Shell& shell = game->shell();
    host.start(shell);
    host.activate();
    const auto homeAtRest = [&] {
        for (int i = 0; i < 32 * 20; ++i) {
            host.step();
            if (HomeScreen* home = test::homeAtRest(shell)) return home;
        }
        return static_cast<HomeScreen*>(nullptr);
    };
    HomeScreen* home = homeAtRest();
    ASSERT_NE(home, nullptr);
    const Point before = home->view().marker_home->localToGlobal({0, 0});

    host.setScreen({960, 640});  // the window at 2x
    host.runFrames(4);
    EXPECT_EQ(host.composedFrame().width(), 1440);
    EXPECT_DOUBLE_EQ(shell.mydat().scales, 3.0);

    home->APPSTATE = AppState::GAME_HOME;  // the next screen: the home screen again
    home = nullptr;
    for (int i = 0; i < 32 * 5 && !home; ++i) {
        host.step();
        if (shell.fading()) continue;
        home = homeAtRest();
    }
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(shell.mydat().screenW, 960);
    EXPECT_DOUBLE_EQ(shell.mydat().scales, 2.0);
    EXPECT_EQ(host.composedFrame().width(), 960);
    EXPECT_EQ(host.composedFrame().height(), 640);
    ASSERT_NE(shell.curtain(), nullptr);
    EXPECT_EQ(shell.curtain()->getBounds(nullptr).width, 960);
    // Laid out as before, at two thirds of the size.
    const Point after = home->view().marker_home->localToGlobal({0, 0});
    const Rect was = deviceRectInStage({1440, 960}), now = deviceRectInStage({960, 640});
    EXPECT_NEAR((after.x - now.x) / 2.0, (before.x - was.x) / 3.0, 0.5);
    EXPECT_NEAR((after.y - now.y) / 2.0, (before.y - was.y) / 3.0, 0.5);
}

}  // namespace
}  // namespace wh
