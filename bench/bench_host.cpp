// Per-tick overhead of the SDL2 host at 1280x720, composition excluded: pumping the event queue
// (with a mouse move and a key press dispatched into a stage of pressable objects) and
// presenting the frame (unchanged from the tick before, as on an idle screen).
//
// The present step on its own, where every pixel changed (as while a map scrolls): the frame
// painted into the window, scaled and letterboxed, and handed to the video driver, for the
// desktop frame at 3x (480x320 shown at 1440x960) and a 1280x720 phone fullscreen at 1920x1080,
// on the window-surface path and through an SDL renderer; next to SDL's own linear stretch of the
// same pixels (the peer). And the surface path's work when one small corner changed (an idle
// home screen's speaker).
//
// Runs on SDL's dummy drivers unless SDL_VIDEODRIVER says otherwise, so set SDL_VIDEODRIVER=x11
// (under a display) to include a real window's upload and present.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/display/shape.h"
#include "runtime/host/sdl_host.h"
#include "runtime/host/window_picture.h"

namespace {

class BenchApp : public wh::Application {
  public:
    void start(wh::Runtime& rt) override {
        // A stage like a level screen's: a pressable pad under rows of art and buttons.
        auto pad = wh::Shape::rectangle(-400, -200, 1280, 720, wh::Paint::solid(0xFF7CBF5A));
        pad->takesPresses = true;
        pad->onPointer = [this](const wh::PointerEvent&) { ++presses; };
        rt.stage.addChild(std::move(pad));
        for (int i = 0; i < 60; ++i) {
            auto s = wh::Shape::rectangle((i % 10) * 48, (i / 10) * 50, 30, 30,
                                          wh::Paint::solid(0xFF336699));
            s->takesPresses = i % 3 == 0;
            rt.stage.addChild(std::move(s));
        }
        keys = rt.input.addKeyDownListener([this](int) { return ++keyDowns, false; });
    }
    void frame() override {}
    void activate() override {}
    void deactivate() override {}
    wh::ListenerHandle keys;
    long presses = 0, keyDowns = 0;
};

enum Part { kPump = 1, kPresent = 2, kBoth = 3 };

void tickOverhead(benchmark::State& state, int parts) {
    std::string error;
    wh::SdlHostOptions options;
    options.deviceProfile = "arm,1280x720";
    options.window = wh::FrameSize{1280, 720};
    auto host = wh::SdlHost::create(error, options);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    BenchApp app;
    host->run(app, 1);  // starts the app and composes one frame
    int i = 0;
    for (auto _ : state) {
        if (parts & kPump) {
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.x = 400 + (i * 37) % 480;
            move.motion.y = 200 + (i * 53) % 320;
            SDL_PushEvent(&move);
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_LEFT;
            SDL_PushEvent(&key);
            host->pumpEvents();
        }
        if (parts & kPresent) host->present();
        ++i;
    }
    benchmark::DoNotOptimize(app.keyDowns);
}
void BM_HostTickOverhead(benchmark::State& state) {
    tickOverhead(state, kBoth);
}
void BM_PumpAndDispatch(benchmark::State& state) {
    tickOverhead(state, kPump);
}
void BM_Present(benchmark::State& state) {
    tickOverhead(state, kPresent);
}
BENCHMARK(BM_HostTickOverhead)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PumpAndDispatch)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Present)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

struct Showing {
    const char* profile;
    wh::FrameSize window;
};
const Showing kDesktopAt3x{"mouse", {1440, 960}};
const Showing kPhoneFullscreen{"arm,1280x720", {1920, 1080}};

void BM_PresentWhole(benchmark::State& state, wh::Presentation how, Showing showing) {
    std::string error;
    wh::SdlHostOptions options;
    options.deviceProfile = showing.profile;
    options.window = showing.window;
    options.presentation = how;
    auto host = wh::SdlHost::create(error, options);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    BenchApp app;
    host->run(app, 1);
    state.SetLabel(host->presentation());
    for (auto _ : state) host->presentWhole();
}

// The peer: SDL's own linear stretch from the frame into a surface of the window's size.
void BM_SdlStretchLinear(benchmark::State& state, Showing showing) {
    const wh::FrameSize frame = std::string(showing.profile) == "mouse" ? wh::FrameSize{480, 320}
                                                                        : wh::FrameSize{1280, 720};
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, showing.window.width, showing.window.height,
                                                     32, SDL_PIXELFORMAT_RGB888);
    const wh::PixelRect p = wh::Letterbox(frame, showing.window).picture();
    SDL_Rect dst{p.x, p.y, p.width, p.height};
    for (auto _ : state) SDL_SoftStretchLinear(from, nullptr, to, &dst);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

// An idle screen: the frame compared with the one before and the small changed corner painted.
void BM_PresentChangedCorner(benchmark::State& state, Showing showing) {
    const wh::FrameSize size = std::string(showing.profile) == "mouse" ? wh::FrameSize{480, 320}
                                                                       : wh::FrameSize{1280, 720};
    wh::BitmapData frame(size.width, size.height, false, 0xFF7CBF5A);
    wh::BitmapData window(showing.window.width, showing.window.height, false);
    const wh::Letterbox box(size, showing.window);
    wh::ChangeTracker tracker;
    wh::WindowPainter painter;
    tracker.update(frame);
    uint32_t shade = 0;
    for (auto _ : state) {
        ++shade;
        for (int y = 19; y < 41; ++y)
            for (int x = size.width - 72; x < size.width - 64; ++x)
                frame.setPixel32(x, y, 0xFF000000u | (shade & 0xFFFFFF));
        painter.paint(frame, box, wh::windowAreaOf(box, tracker.update(frame)),
                      {window.pixels(), window.stride()});
    }
    benchmark::DoNotOptimize(window.pixels()[0]);
}

#define WH_PRESENT_BENCH(...)           \
    BENCHMARK_CAPTURE(__VA_ARGS__)      \
        ->Unit(benchmark::kMicrosecond) \
        ->Repetitions(5)                \
        ->ReportAggregatesOnly(true)
WH_PRESENT_BENCH(BM_PresentWhole, surface_480x320_at_1440x960, wh::Presentation::Surface,
                 kDesktopAt3x);
WH_PRESENT_BENCH(BM_PresentWhole, renderer_480x320_at_1440x960, wh::Presentation::Renderer,
                 kDesktopAt3x);
WH_PRESENT_BENCH(BM_SdlStretchLinear, peer_480x320_at_1440x960, kDesktopAt3x);
WH_PRESENT_BENCH(BM_PresentChangedCorner, surface_480x320_at_1440x960, kDesktopAt3x);
WH_PRESENT_BENCH(BM_PresentWhole, surface_1280x720_at_1920x1080, wh::Presentation::Surface,
                 kPhoneFullscreen);
WH_PRESENT_BENCH(BM_PresentWhole, renderer_1280x720_at_1920x1080, wh::Presentation::Renderer,
                 kPhoneFullscreen);
WH_PRESENT_BENCH(BM_SdlStretchLinear, peer_1280x720_at_1920x1080, kPhoneFullscreen);
WH_PRESENT_BENCH(BM_PresentChangedCorner, surface_1280x720_at_1920x1080, kPhoneFullscreen);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
