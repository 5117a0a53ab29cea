// The shell's costs: one pass of the screen-state loop over a trivial screen, and a start-up to
// the first composed frame in the headless host with a save file present. Medians of repeated
// runs: ./bench/bench_shell

#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_shell.h"
#include "runtime/content/package.h"
#include "runtime/host/headless_host.h"
#include "shell/shell.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Each set-up call merely asks for the next state, from GAME_REGISTER through to GAME_PLAY. Engine
// asks for nothing, so the screen then stays in play and the loop's cost is almost entirely the
// shell's own.
class TrivialScreen : public SceneScreen {
  public:
    ScreenKind kind() const override { return ScreenKind::Home; }
    void start() override { APPSTATE = AppState::GAME_REGISTER; }
    void Register() override { APPSTATE = AppState::GAME_RENDER; }
    void Render() override { APPSTATE = AppState::GAME_SETUP; }
    void Setup() override { APPSTATE = AppState::GAME_PLAY; }
    void Engine() override { ++engines; }
    void End() override {}
    void Pause() override {}
    void Resume() override {}
    long engines = 0;
};

class TrivialIntro : public IntroContract {
  public:
    void start() override { APPSTATE = AppState::INTRO; }
    // The intro lasts until current reaches the inherited frames (64), so without this count it
    // would not end.
    void Engine() override { ++current; }
    void End() override {}
};

// Hands out the trivial screens at once, as if every package loaded in no time.
class InstantLoader : public ScreenLoader {
    // Owns the screen until takeScreen moves it out; a second call returns null.
    class Load : public ScreenLoad {
      public:
        explicit Load(std::unique_ptr<LoadedScreen> s) : screen_(std::move(s)) {}
        std::unique_ptr<LoadedScreen> takeScreen() override { return std::move(screen_); }
        void unload() override {}

      private:
        std::unique_ptr<LoadedScreen> screen_;
    };

  public:
    // Builds the screen at once but keeps the reports for the next poll, so the caller holds the
    // returned load before any callback runs. Any path other than the intro's gives a
    // TrivialScreen. One set of reports is kept: a second load before a poll replaces the first.
    std::unique_ptr<ScreenLoad> load(const std::string& path, ScreenLoadReports r) override {
        std::unique_ptr<LoadedScreen> s;
        if (path == kIntroPath) {
            s = std::make_unique<TrivialIntro>();
        } else {
            s = std::make_unique<TrivialScreen>();
        }
        due_ = std::move(r);
        return std::make_unique<Load>(std::move(s));
    }
    void poll() override {
        // The reports are taken out and the member cleared before the callbacks run, so a callback
        // may call load again without its new reports being wiped, and a poll with nothing due
        // does nothing.
        ScreenLoadReports r = std::move(due_);
        due_ = {};
        if (r.initialised) r.initialised();
        if (r.complete) r.complete();
    }

  private:
    ScreenLoadReports due_;
};

// Deletes what an earlier run left, so each call returns an empty folder; the name keeps the two
// benchmarks apart.
fs::path benchFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / "wh-bench-shell" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_LoopTrivialScreen(benchmark::State& state) {
    HeadlessHost host({}, benchFolder("loop"));
    InstantLoader loader;
    ShellServices services;
    services.loader = &loader;
    Shell shell(std::move(services));
    host.start(shell);
    host.activate();
    // 90 frames in all. The 64 repeats the length of the intro and the 3 stands for Register,
    // Render and Setup, so a change to either length must be carried over here.
    host.runFrames(1 + 64 + 1 + 10 + 1 + 3 + 10);  // intro, fade, home set-up and fade-in
    // The cast gives null if the intro or no screen is loaded, so a warm-up that stopped short is
    // reported as an error instead of timing the wrong state.
    auto* screen = dynamic_cast<TrivialScreen*>(shell.screen());
    if (!screen || screen->APPSTATE != AppState::GAME_PLAY || !shell.ready()) {
        state.SkipWithError("the trivial screen is not being played");
        return;
    }
    for (auto _ : state) {
        // Calls the loop directly instead of through the host, which keeps the host's own frame
        // work out of the figure.
        shell.Loop();
        benchmark::DoNotOptimize(screen->engines);
    }
}
BENCHMARK(BM_LoopTrivialScreen)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StartUpToFirstComposedFrame(benchmark::State& state) {
    // Made once, outside the loop, so the save written by the first start is still there for every
    // measured one.
    const fs::path docs = benchFolder("start");
    const fs::path ressources = fs::path(WH_SOURCE_DIR) / "ressources";
    ClassRegistry classes;
    ScreenRegistry screens;
    screens.add("IntroScreen", [](Package& p) {
        auto intro = std::make_unique<TrivialIntro>();
        if (auto stage = p.library().createStage()) intro->addChild(std::move(stage));
        return intro;
    });
    // The set-up keeps pointers to the two registries, which are declared before it and outlive
    // every shell created here.
    ShellSetup setup;
    setup.ressourcesRoot = ressources;
    setup.classes = &classes;
    setup.screens = &screens;
    {  // a save file from an earlier run
        // The inner scope destroys this host and game before the measuring starts; what carries
        // over is the content of the docs folder.
        HeadlessHost host({}, docs);
        std::string error;
        auto game = GameShell::create(setup, host.runtime().audio, error);
        if (!game) {
            state.SkipWithError(error.c_str());
            return;
        }
        host.start(game->shell());
    }
    for (auto _ : state) {
        // Nothing pauses the timer, so a measured iteration also includes destroying the game and
        // the host at its end.
        HeadlessHost host({}, docs);
        std::string error;
        auto game = GameShell::create(setup, host.runtime().audio, error);
        host.start(game->shell());
        host.activate();
        host.step();  // loads the intro and takes it over
        benchmark::DoNotOptimize(host.composedFrame().width());
        if (!game->shell().screen()) state.SkipWithError("the intro did not load");
    }
}
BENCHMARK(BM_StartUpToFirstComposedFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace wh

BENCHMARK_MAIN();
