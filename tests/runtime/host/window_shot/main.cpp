// Runs the shot stage in a real SDL window for some ticks and saves the window's pixels as a
// PNG: window_shot <out.png> <ticks>. Used by the host tests under a virtual X server.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/display/bitmap_data.h"
#include "runtime/host/sdl_host.h"
#include "runtime/render/png.h"
#include "tests/runtime/host/window_shot/shot_app.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_shot <out.png> <ticks>\n");
        return 2;
    }
    std::string error;
    wh::SdlHostOptions options;
    options.deviceProfile = "arm,800x480";
    auto host = wh::SdlHost::create(error, options);
    if (!host) {
        std::fprintf(stderr, "window_shot: %s\n", error.c_str());
        return 1;
    }
    wh::testing::ShotApp app;
    host->run(app, std::atoi(argv[2]));
    wh::BitmapData shot(host->core().frameSize().width, host->core().frameSize().height, false);
    if (!host->readWindow(shot, error) || !wh::writePng(shot, argv[1], error)) {
        std::fprintf(stderr, "window_shot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
