#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "runtime/host/headless_host.h"
#include "runtime/host/window_picture.h"
#include "runtime/render/png.h"
#include "tests/runtime/host/window_shot/shot_app.h"
#include "tests/support/on_path.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

using test::onPath;

TEST(WindowShot, RealWindowShowsWhatTheHeadlessHostComposes) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    constexpr int kTicks = 9;
    const auto file = std::filesystem::temp_directory_path() /
                      ("wh-window-shot-" + std::to_string(::getpid()) + ".png");
    const std::string command =
        "xvfb-run -a -s '-screen 0 1024x768x24' env SDL_VIDEODRIVER=x11 "
        "SDL_AUDIODRIVER=dummy WOOLHAVEN_DEVICE= '" +
        std::string(WH_WINDOW_SHOT) + "' '" + file.string() + "' " + std::to_string(kTicks) +
        " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string error;
    auto window = readPng(file, error);
    std::filesystem::remove(file);
    ASSERT_TRUE(window) << error;

    DeviceFacts phone;
    phone.cpuArchitecture = "ARM";
    phone.screenWidth = 800;
    phone.screenHeight = 480;
    HeadlessHost headless(phone);
    testing::ShotApp app;
    headless.start(app);
    headless.runFrames(kTicks);
    const BitmapData& frame = headless.composedFrame();
    ASSERT_EQ(window->width(), frame.width());
    ASSERT_EQ(window->height(), frame.height());
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if ((window->getPixel32(x, y) | 0xFF000000u) != frame.getPixel32(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // The picture is not trivially equal: the sheep was drawn where the ninth tick put it.
    EXPECT_EQ(frame.getPixel32(160 + 40 + 67, 80 + 190), 0xFFF7F4EAu);
}

#ifdef WH_WINDOW_STEPS
// The desktop frame (480 by 320) opens at 3x on a 1920 by 1080 screen; the window is then made
// wide, tall, fullscreen (F11) and windowed again (Alt+Enter). Each picture the X server shows is
// the headless frame of that tick scaled into the window's letterbox, the bars black: with a
// window manager doing what fullscreen asks of it, as on a player's desktop, and on a bare X
// server, where the window covers the screen by itself.
class WindowSteps : public ::testing::TestWithParam<bool> {};

TEST_P(WindowSteps, ResizedAndFullscreenWindowShowsTheHeadlessFrameScaled) {
    const bool windowManager = GetParam();
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    if (windowManager && !onPath("evilwm"))
        GTEST_SKIP() << "evilwm (the window manager for fullscreen) is missing";
    const test::ScratchDir scratch("wh-window-steps");
    std::filesystem::create_directories(scratch.path);
    const std::string manager = windowManager ? "evilwm -fn fixed >/dev/null 2>&1 & " : "true & ";
    const std::string command =
        "xvfb-run -a -s '-screen 0 1920x1080x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
        "WOOLHAVEN_DEVICE= sh -c '" +
        manager + "sleep 0.5; \"$0\" \"$1\"; rc=$?; kill $! 2>/dev/null; exit $rc' '" +
        std::string(WH_WINDOW_STEPS) + "' '" + scratch.path.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream steps(scratch.path / "steps.txt");
    std::map<std::string, FrameSize> sizes;
    std::string name;
    int width = 0, height = 0, ticks = 0;
    HeadlessHost headless;
    testing::ShotApp app;
    headless.start(app);
    while (steps >> name >> width >> height >> ticks) {
        SCOPED_TRACE(name);
        sizes[name] = {width, height};
        std::string error;
        auto shot = readPng(scratch.path / (name + ".png"), error);
        ASSERT_TRUE(shot) << error;
        headless.runFrames(ticks - static_cast<int>(headless.ticks()));
        const BitmapData expected = windowPicture(headless.composedFrame(), {width, height});
        ASSERT_EQ(shot->width(), width);
        ASSERT_EQ(shot->height(), height);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (shot->getPixel32(x, y) != expected.getPixel32(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
        // The bars are black and the picture is not.
        const PixelRect p = Letterbox({480, 320}, {width, height}).picture();
        const int cx = p.x + p.width / 2, cy = p.y + p.height / 2;
        if (p.x > 0) {
            EXPECT_EQ(shot->getPixel32(p.x / 2, cy), 0xFF000000u);
        }
        if (p.y > 0) {
            EXPECT_EQ(shot->getPixel32(cx, p.y / 2), 0xFF000000u);
        }
        EXPECT_NE(shot->getPixel32(cx, cy), 0xFF000000u);
    }
    EXPECT_EQ(sizes["open"], (FrameSize{1440, 960}));
    EXPECT_EQ(sizes["wide"], (FrameSize{1000, 500}));
    EXPECT_EQ(sizes["tall"], (FrameSize{600, 700}));
    EXPECT_EQ(sizes["fullscreen"], (FrameSize{1920, 1080}));
    EXPECT_EQ(sizes["windowed"], (FrameSize{600, 700}));
}

INSTANTIATE_TEST_SUITE_P(WindowShot, WindowSteps, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "UnderAWindowManager" : "OnABareXServer";
                         });
#endif

}  // namespace
}  // namespace wh
