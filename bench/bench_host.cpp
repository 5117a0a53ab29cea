// Per-tick overhead of the SDL2 host at 1280x720, composition excluded: pumping the event queue
// (with a mouse move and a key press dispatched into a stage of pressable objects) and
// presenting the frame. Runs on SDL's dummy drivers unless SDL_VIDEODRIVER says otherwise, so
// set SDL_VIDEODRIVER=x11 to include a real window's upload and present.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/display/shape.h"
#include "runtime/host/sdl_host.h"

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

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
