// Level 1 at device factor 2.25 (1280 x 720): set-up (Register, Render, Setup), one Engine frame
// while the dog walks, and one composed frame. The peak resident memory is reported as a counter.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "actors/actor_classes.h"
#include "actors/cast_classes.h"
#include "game/save_record.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/package.h"
#include "runtime/device/clock.h"
#include "runtime/input/input.h"
#include "runtime/render/compositor.h"
#include "screens/level/level_registration.h"

namespace {

double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

struct Level {
    Level() {
        wh::registerActorClasses(classes);
        wh::registerCastClasses(classes);
        std::vector<wh::ContentError> errors;
        package = wh::Package::load(std::filesystem::path(WH_SOURCE_DIR) / "ressources", "level_1",
                                    classes, audio, errors);
        wh::DeviceFacts facts;
        facts.screenWidth = 1280;
        facts.screenHeight = 720;
        facts.cpuArchitecture = "ARM";
        record = wh::buildDefaultRecord(facts);
        record.control = wh::ControlMode::keys;
        random.setFallback(0.5);
        input.setStage(&root);
    }
    wh::LevelScreen* make() {
        if (screen) {
            screen->End();
            root.removeChild(screen);
        }
        wh::LevelServices services{&timer, &random, &input, nullptr, {}};
        std::string error;
        auto made = wh::makeLevelScreen(*package, services, error);
        made->mydat = &record;
        made->req = "1";
        made->start();
        screen = root.addChild(std::move(made));
        return screen;
    }
    void setUp() {
        make();
        screen->Register();
        screen->Render();
        screen->Setup();
    }
    wh::ClassRegistry classes;
    wh::RecordingAudio audio;
    std::unique_ptr<wh::Package> package;
    wh::SaveRecord record;
    wh::ScriptedTimer timer;
    wh::ScriptedRandom random;
    wh::Input input;
    wh::Container root;
    wh::LevelScreen* screen = nullptr;
};

Level& level() {
    static Level l;
    return l;
}

void BM_LevelSetup(benchmark::State& state) {
    Level& l = level();
    for (auto _ : state) l.setUp();
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_LevelSetup)->Unit(benchmark::kMillisecond);

void BM_LevelEngine(benchmark::State& state) {
    Level& l = level();
    l.setUp();
    int step = 0;
    for (auto _ : state) {
        // Walk back and forth so the map scrolls and the wanderers move.
        if (step % 200 == 0) l.input.dispatchKeyDown((step / 200) % 2 ? 37 : 39);
        if (step % 200 == 199) l.input.dispatchKeyUp((step / 200) % 2 ? 37 : 39);
        l.timer.advance(step % 32 < 8 ? 32 : 31);
        l.screen->Engine();
        ++step;
        if (l.screen->SCREENSTATE) {
            state.PauseTiming();
            l.setUp();
            state.ResumeTiming();
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_LevelEngine)->Unit(benchmark::kMicrosecond);

void BM_LevelCompose(benchmark::State& state) {
    Level& l = level();
    l.setUp();
    wh::BitmapData frame(1280, 720, false);
    wh::Compositor compositor;
    for (auto _ : state) {
        compositor.compose(l.root, frame,
                           {-l.screen->stage().square->x, -l.screen->stage().square->y});
        benchmark::DoNotOptimize(frame.pixels());
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_LevelCompose)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
