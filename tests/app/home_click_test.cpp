#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/device/clock.h"
#include "runtime/host/headless_host.h"
#include "runtime/render/png.h"
#include "screens/home/home_screen.h"
#include "tests/support/home_game.h"
#include "tests/support/on_path.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

#ifdef WH_HOME_CLICK
// The desktop game's window at 3x shows the home screen drawn at factor 3, pixel for pixel as
// the headless host draws it (a frame stretched to the window would be softer); a click where
// the play button is drawn reaches it; no web engine is loaded until the first web panel.
TEST(HomeClick, TheWindowAtThreeTimesShowsTheArtDrawnAtThreeTimesAndTakesClicks) {
    if (!test::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const test::ScratchDir docs("wh-home-click");
    const std::filesystem::path shot = docs.path / "window.png";
    const std::string command =
        "xvfb-run -a -s '-screen 0 1920x1080x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
        "WOOLHAVEN_DEVICE= '" +
        std::string(WH_HOME_CLICK) + "' '" + docs.path.string() + "' '" + shot.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::string error;
    const auto window = readPng(shot, error);
    ASSERT_TRUE(window) << error;
    // The frame the window shows when it is saved: the window's program saves it in its eighth
    // frame at rest, which shows what the seventh drew. Drawn at factor 3.
    SystemRandom random(test::kHomeClickSeed);
    const BitmapData expected =
        test::headlessHome(test::desktopWindow({1440, 960}), docs.path / "headless", 7, &random);
    ASSERT_EQ(window->width(), expected.width());
    ASSERT_EQ(window->height(), expected.height());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += window->getPixel32(x, y) != expected.getPixel32(x, y);
    EXPECT_EQ(differing, 0);
}
#endif

#ifdef WH_WINDOW_GONE
// Another program destroys the game's window: the game ends as when the window is closed, with
// exit code 0, rather than running on without a window until an X error kills it. On an X
// server without a window manager, as under it, the window has the size it should: 3x, or the
// whole screen with --fullscreen (not a window of 3x drawn as if it were the screen).
TEST(BareXServer, TheWindowHasItsSizeAndItsLossEndsTheGameCleanly) {
    if (!test::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        const char* options;
        const char* window;
    };
    for (const Case& c : {Case{"", "1440x960"}, Case{"--fullscreen", "1920x1080"}}) {
        SCOPED_TRACE(c.window);
        const test::ScratchDir docs("wh-window-gone");
        std::filesystem::create_directories(docs.path);
        const std::string log = (docs.path / "game.log").string();
        const std::string size = (docs.path / "size.txt").string();
        const std::string command =
            "xvfb-run -a -s '-screen 0 1920x1080x24' env SDL_VIDEODRIVER=x11 "
            "SDL_AUDIODRIVER=dummy WOOLHAVEN_DEVICE= WOOLHAVEN_DOCUMENTS='" +
            docs.path.string() + "' XDG_CONFIG_HOME='" + docs.path.string() + "' sh -c '\"$0\" " +
            c.options + " 2>\"$2\" & game=$!; \"$1\" 3 >\"$3\" || kill $game; wait $game' '" +
            WH_GAME + "' '" + WH_WINDOW_GONE + "' '" + log + "' '" + size + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const auto read = [](const std::string& file) {
            std::ifstream in(file);
            return std::string((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        };
        EXPECT_EQ(read(size), std::string(c.window) + "\n");
        const std::string said = read(log);
        EXPECT_NE(said.find("the game window was closed from outside"), std::string::npos) << said;
        EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
        // The save written at the first start is whole.
        EXPECT_TRUE(std::filesystem::is_regular_file(docs.path / "Woolhaven" / "dat.file"));
    }
}
#endif

}  // namespace
}  // namespace wh
