#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "runtime/host/headless_host.h"
#include "runtime/render/png.h"
#include "tests/runtime/host/window_shot/shot_app.h"

namespace wh {
namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::error_code ec;
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program, ec))
            return true;
    }
    return false;
}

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

}  // namespace
}  // namespace wh
