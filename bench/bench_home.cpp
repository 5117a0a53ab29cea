// One home screen frame while the camera pans between the home and level pages, with the
// composition of the device frame, at 1280 x 720 (device factor 2.25), from the real package.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "actors/actor_classes.h"
#include "actors/home_classes.h"
#include "bench/bench_random.h"
#include "game/save_record.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/package.h"
#include "runtime/input/input.h"
#include "runtime/render/compositor.h"
#include "screens/home/home_screen.h"

namespace {

using namespace wh;
using bench::CountingRandom;

void BM_HomePanFrame(benchmark::State& state) {
    ClassRegistry classes;
    registerActorClasses(classes);
    registerHomeClasses(classes);
    RecordingAudio audio;
    std::vector<ContentError> errors;
    auto package = Package::load(std::filesystem::path(WH_SOURCE_DIR) / "ressources", "home",
                                 classes, audio, errors);
    if (!package) {
        state.SkipWithError("the home package did not load");
        return;
    }
    DeviceFacts device;
    device.screenWidth = 1280;
    device.screenHeight = 720;
    device.cpuArchitecture = "ARM64";
    SaveRecord record = buildDefaultRecord(device);
    CountingRandom random;
    HomeScreen screen(package->library(), &random);
    screen.mydat = &record;
    screen.start();
    screen.Register();
    screen.Render();
    screen.Setup();
    screen.visible = true;
    const Rect r = screen.view().screenRect;
    BitmapData frame(static_cast<int>(r.width), static_cast<int>(r.height), false);
    Compositor compositor;
    // Each pan starts as a player starts it: a press on the button that leads to the other page,
    // whose press animation runs, untimed, until its release sets the camera going.
    Input input;
    input.setStage(&screen);
    bool toLevel = true;
    for (auto _ : state) {
        if (!screen.view()._isMoving) {
            state.PauseTiming();
            const HomeView v = screen.view();
            const Point p = (toLevel ? v.BTN_play : v.BTN_back_1)->localToGlobal({0, 0});
            input.dispatchMouse(MouseKind::Down, p.x, p.y);
            input.dispatchMouse(MouseKind::Up, p.x, p.y);
            for (int i = 0; i < 40 && !screen.view()._isMoving; ++i) screen.Engine();
            toLevel = !toLevel;
            state.ResumeTiming();
            if (!screen.view()._isMoving) {
                state.SkipWithError("the press started no pan");
                break;
            }
        }
        screen.Engine();
        compositor.compose(screen, frame, Point{-r.x, -r.y});
        benchmark::DoNotOptimize(frame.pixels());
    }
    screen.End();
    package->unload();
}
BENCHMARK(BM_HomePanFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
