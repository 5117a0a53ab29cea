// The largest shipped level (the level package with the largest map, found when the benchmark
// starts) at device factor 2.25 (1280 x 720): set-up (Register, Render, Setup), one Engine frame
// while the dog walks, and one composed frame. The same set-up and frame for a crowded level made
// at run time from level 22: 40 hazards of every kind and 20 wandering sheep. The peak resident
// memory is reported as a counter, the level measured as the label.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "actors/actor_classes.h"
#include "actors/cast_classes.h"
#include "bench/bench_random.h"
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

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A packages folder holding `common` and "level_22" changed into a crowded level: 40 hazards,
// the six kinds in turn, and 20 sheep more, all placed at random over the meadow, the sheep
// in their wandering form with a hit area. Removed when the object goes.
struct CrowdedLevel {
    CrowdedLevel() {
        const fs::path source = fs::path(WH_SOURCE_DIR) / "ressources";
        root = fs::temp_directory_path() / ("wh_bench_hazards-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(source / "common", root / "common", fs::copy_options::recursive);
        fs::copy(source / "level_22", root / "level_22", fs::copy_options::recursive);
        const fs::path level = root / "level_22";
        wh::bench::CountingRandom random;
        auto at = [&random](double lo, double hi) { return lo + (hi - lo) * random.next(); };
        // The meadow of level 22 in stage units: its 1100 x 720 map centred on the stage.
        auto place = [&](const char* symbol) {
            return std::string("  <use href=\"#") + symbol + "\" x=\"" +
                   std::to_string(static_cast<int>(at(-260, 740))) + "\" y=\"" +
                   std::to_string(static_cast<int>(at(-150, 470))) + "\"/>\n";
        };
        const char* kinds[] = {"Wolf_", "Cloud_", "Spikey_", "Mine_", "Trap_", "Bomb_"};
        std::string crowd;
        for (int i = 0; i < 40; ++i) crowd += place(kinds[i % 6]);
        for (int i = 0; i < 15; ++i) crowd += place("Sheep_");  // 20 with the level's own 5
        std::string stage = readText(level / "stage.svg");
        stage.insert(stage.find("  <use href=\"#Hound_\""), crowd);
        std::ofstream(level / "stage.svg") << stage;
        std::string cast = readText(level / "cast.svg");
        cast = std::regex_replace(
            cast, std::regex(R"((<symbol id="Sheep_" overflow="visible">\n))"),
            "$1  <path data-name=\"barrier\" d=\"M -16 -14 L 16 -14 L 16 14 L -16 14 Z\"/>\n");
        std::ofstream(level / "cast.svg") << cast;
        std::string manifest = readText(level / "package.json");
        manifest = std::regex_replace(manifest, std::regex(R"("form": "static")"),
                                      R"("form": "wandering")");
        std::ofstream(level / "package.json") << manifest;
    }
    ~CrowdedLevel() { fs::remove_all(root); }
    fs::path root;
};

// The shipped level package ("level_N") whose map covers the largest area, loaded through the
// game's own package code; `label` names it and its map's size.
std::string largestLevel(const fs::path& packages, std::string& label) {
    wh::ClassRegistry classes;
    wh::registerActorClasses(classes);
    wh::registerCastClasses(classes);
    wh::RecordingAudio audio;
    std::string best = "level_1";
    double bestArea = 0;
    for (int n = 1; n <= wh::kLevelCount; ++n) {
        const std::string name = "level_" + std::to_string(n);
        if (!fs::exists(packages / name / "package.json")) continue;
        std::vector<wh::ContentError> errors;
        auto package = wh::Package::load(packages, name, classes, audio, errors);
        if (!package) continue;
        const auto stage = package->library().createStage(errors);
        const wh::DisplayObject* barrier = stage ? stage->getChildByName("barrier") : nullptr;
        if (!barrier) continue;
        const wh::Rect b = barrier->getBounds(barrier);
        if (b.width * b.height > bestArea) {
            bestArea = b.width * b.height;
            best = name;
            label = name + " " + std::to_string(static_cast<int>(b.width)) + "x" +
                    std::to_string(static_cast<int>(b.height));
        }
    }
    return best;
}

struct Level {
    explicit Level(const fs::path& packages, const std::string& name) {
        wh::registerActorClasses(classes);
        wh::registerCastClasses(classes);
        req = name.substr(name.find('_') + 1);
        std::vector<wh::ContentError> errors;
        package = wh::Package::load(packages, name, classes, audio, errors);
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
        made->req = req;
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
    std::string req;
};

std::string largestLabel;

Level& level() {
    static const fs::path packages = fs::path(WH_SOURCE_DIR) / "ressources";
    static Level l(packages, largestLevel(packages, largestLabel));
    return l;
}

Level& crowded() {
    static CrowdedLevel folder;
    static Level l(folder.root, "level_22");
    return l;
}

void BM_LevelSetup(benchmark::State& state) {
    Level& l = level();
    for (auto _ : state) l.setUp();
    state.counters["peak_MB"] = peakMegabytes();
    state.SetLabel(largestLabel);
}
BENCHMARK(BM_LevelSetup)->Unit(benchmark::kMillisecond);

// Frames while the dog walks back and forth, so the map scrolls and the wanderers move; a lost
// or won attempt is set up again outside the timing.
void engineFrames(benchmark::State& state, Level& l, bool keepTheDog) {
    l.setUp();
    int step = 0;
    for (auto _ : state) {
        // Walk back and forth so the map scrolls and the wanderers move.
        if (step % 200 == 0) l.input.dispatchKeyDown((step / 200) % 2 ? 37 : 39);
        if (step % 200 == 199) l.input.dispatchKeyUp((step / 200) % 2 ? 37 : 39);
        l.timer.advance(step % 32 < 8 ? 32 : 31);
        // Every hit costs the spare heart, never the dog.
        if (keepTheDog) l.screen->forTestSetSpareHeart(true);
        l.screen->Engine();
        ++step;
        if (l.screen->view().SCREENSTATE) {
            state.PauseTiming();
            l.setUp();
            state.ResumeTiming();
        }
    }
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_LevelEngine(benchmark::State& state) {
    engineFrames(state, level(), false);
    state.SetLabel(largestLabel);
}
BENCHMARK(BM_LevelEngine)->Unit(benchmark::kMicrosecond);

void BM_CrowdedLevelSetup(benchmark::State& state) {
    Level& l = crowded();
    for (auto _ : state) l.setUp();
    state.counters["actors"] = static_cast<double>(l.screen->view().scene->reg_dynamic.size());
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_CrowdedLevelSetup)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_CrowdedLevelEngine(benchmark::State& state) {
    engineFrames(state, crowded(), true);
}
BENCHMARK(BM_CrowdedLevelEngine)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_LevelCompose(benchmark::State& state) {
    Level& l = level();
    l.setUp();
    wh::BitmapData frame(1280, 720, false);
    wh::Compositor compositor;
    for (auto _ : state) {
        compositor.compose(
            l.root, frame,
            {-l.screen->view().stage->square->x, -l.screen->view().stage->square->y});
        benchmark::DoNotOptimize(frame.pixels());
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_LevelCompose)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
