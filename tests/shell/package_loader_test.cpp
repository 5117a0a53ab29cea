// The package screen loader over real package folders, and the assembled shell in the headless
// host over the game's own ressources.

#include <gtest/gtest.h>

#include <fstream>

#include "app/game_shell.h"
#include "fakes.h"
#include "runtime/content/package.h"
#include "runtime/host/headless_host.h"
#include "shell/package_screen_loader.h"

namespace wh {
namespace {

namespace fs = std::filesystem;
using test::CallLog;
using test::FakeScene;

// Drives the package screen loader against small manifests written into a fresh folder, then runs
// the assembled shell in the headless host. A load only queues work: the loader's poll does the
// reading, builds the screen through the registry and fires the reports, so the loader tests ask,
// poll and then compare what was heard. The rig keeps the registry, the loader and the recorded
// reports together. The last test swaps the rig for copies of the game's own packages and drives
// everything by host frames instead.
void writePackage(const fs::path& root, const std::string& name, const std::string& manifest) {
    fs::create_directories(root / name);
    std::ofstream(root / name / "package.json") << manifest;
}

// The loader is built from the members declared before it, so `root`, `classes`, `audio` and
// `screens` must stay above `loader`. The lambdas capture `this`, so a rig must not be copied or
// moved and has to outlive its loads.
struct LoaderRig {
    LoaderRig() : root(test::freshFolder()), loader(root, classes, audio, screens) {
        screens.add("TestLevel", [this](Package& p) {
            packageNames.push_back(p.name());
            return std::make_unique<FakeScene>(ScreenKind::Level, log);
        });
        // A known class whose factory yields null, which must fail differently from a class nobody
        // registered.
        screens.add("Nothing", [](Package&) { return std::unique_ptr<LoadedScreen>(); });
        writePackage(root, "level_3", R"({"screen": "TestLevel"})");
    }

    // Loads `path` and records the reports in `heard`.
    std::unique_ptr<ScreenLoad> load(const std::string& path) {
        ScreenLoadReports r;
        r.initialised = [this] { heard.push_back("initialised"); };
        r.complete = [this] { heard.push_back("complete"); };
        r.failed = [this](const std::string& e) { heard.push_back("failed: " + e); };
        return loader.load(path, std::move(r));
    }

    fs::path root;
    ClassRegistry classes;
    RecordingAudio audio;
    ScreenRegistry screens;
    CallLog log;
    PackageScreenLoader loader;
    std::vector<std::string> heard;
    std::vector<std::string> packageNames;
};

TEST(PackageScreenLoader, LoadsAtTheNextPollAndReportsBothMoments) {
    LoaderRig rig;
    // The path keeps its "ressources/" prefix although `root` is already that folder; the package
    // is known as plain "level_3".
    auto load = rig.load("ressources/level_3");
    EXPECT_TRUE(rig.heard.empty());  // never from inside load()
    EXPECT_EQ(load->takeScreen(), nullptr);
    rig.loader.poll();
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"initialised", "complete"}));
    EXPECT_EQ(rig.packageNames, std::vector<std::string>{"level_3"});
    // Taking the screen hands its ownership to the caller, so the second take below finds nothing
    // left.
    auto screen = load->takeScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->kind(), ScreenKind::Level);
    EXPECT_EQ(load->takeScreen(), nullptr);  // taken once
    screen.reset();
    load->unload();
    // A poll after the unload must add nothing to the two reports already heard.
    rig.loader.poll();
    EXPECT_EQ(rig.heard.size(), 2u);
}

// The cases go from the path check through a missing folder and a faulty manifest to a class that
// is unknown or makes nothing. Each must end in one failure report and no screen.
TEST(PackageScreenLoader, BadPathsAndPackagesFailWithAReason) {
    struct Case {
        const char* path;
        const char* manifest;  // written as package "broken" when set
        const char* reason;
    };
    const Case cases[] = {
        {"ressources/../etc", nullptr, "no package path"},
        {"elsewhere/level_3", nullptr, "no package path"},
        {"ressources/level_3/..", nullptr, "no package path"},
        {"ressources/level_9", nullptr, "level_9"},
        {"ressources/broken", R"({"screen": 7})", "screen"},
        {"ressources/broken", R"({"stage": "x"})", "stage"},
        {"ressources/broken", R"({})", "names no screen class"},
        {"ressources/broken", R"({"screen": "Unknown"})", "unknown screen class \"Unknown\""},
        {"ressources/broken", R"({"screen": "Nothing"})", "made no screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + std::string(" ") + (c.manifest ? c.manifest : ""));
        // A new rig for each case keeps `heard` empty at the start, so the count of one below
        // belongs to this case alone.
        LoaderRig rig;
        if (c.manifest) writePackage(rig.root, "broken", c.manifest);
        auto load = rig.load(c.path);
        rig.loader.poll();
        ASSERT_EQ(rig.heard.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(rig.heard[0].rfind("failed: ", 0), 0u) << rig.heard[0];
        EXPECT_NE(rig.heard[0].find(c.reason), std::string::npos) << rig.heard[0];
        EXPECT_EQ(load->takeScreen(), nullptr);
    }
}

TEST(PackageScreenLoader, ADroppedLoadReportsNothing) {
    LoaderRig rig;
    // Destroying the handle before the poll cancels the load: the factory does not run either, as
    // the empty `packageNames` shows.
    rig.load("ressources/level_3").reset();
    rig.loader.poll();
    EXPECT_TRUE(rig.heard.empty());
    EXPECT_TRUE(rig.packageNames.empty());
}

TEST(PackageScreenLoader, LoadsAskedForDuringAPollWaitForTheNext) {
    LoaderRig rig;
    std::unique_ptr<ScreenLoad> second;
    ScreenLoadReports r;
    r.failed = [&](const std::string&) {
        rig.heard.push_back("first failed");
        // Asks for a load from inside a report, while the poll is still running. The handle goes
        // to the outer `second`, because a dropped handle would cancel the load.
        second = rig.load("ressources/level_3");
    };
    auto first = rig.loader.load("ressources/missing", std::move(r));
    rig.loader.poll();
    // An exact match: had the nested load run in the same poll, "initialised" and "complete" would
    // follow here.
    EXPECT_EQ(rig.heard, std::vector<std::string>{"first failed"});
    rig.loader.poll();
    EXPECT_EQ(rig.heard.back(), "complete");
}

// An intro that plays for a few ticks, registered under the manifest's class name.
class TinyIntro : public IntroContract {
  public:
    void start() override {
        APPSTATE = AppState::INTRO;
        // The host frame count in the test below has to cover this length, so raising it means
        // running more frames there.
        frames = 3;
    }
    void Engine() override { ++current; }
    void End() override {}
};

TEST(GameShell, RunsTheRealShellPackageAndFailsClearlyWithoutAHome) {
    const fs::path docs = test::freshFolder();
    // The game's own shell and intro packages, without a home package beside them.
    const fs::path ressources = test::freshFolder("ressources-without-home");
    const fs::path source = fs::path(WH_SOURCE_DIR) / "ressources";
    for (const char* name : {"shell", "intro"})
        fs::copy(source / name, ressources / name, fs::copy_options::recursive);
    HeadlessHost host({}, docs);
    ClassRegistry classes;
    ScreenRegistry screens;
    screens.add("IntroScreen", [](Package&) { return std::make_unique<TinyIntro>(); });
    ShellSetup setup;
    // The setup holds plain pointers to `classes` and `screens`, which are declared before `game`
    // and so are destroyed after it.
    setup.ressourcesRoot = ressources;
    setup.classes = &classes;
    setup.screens = &screens;
    std::string error;
    auto game = GameShell::create(setup, host.runtime().audio, error);
    ASSERT_NE(game, nullptr) << error;
    host.start(game->shell());
    host.activate();
    // The status line came from the shell's package with its first text.
    EXPECT_EQ(game->shell().statusLine().text, "loading");
    // Seventeen frames in all, covering the intro's load, its short run, the fade-out and the home
    // load that fails.
    host.runFrames(1 + 4 + 11 + 1);
    EXPECT_TRUE(host.exitRequested());
    EXPECT_EQ(game->shell().exitCode(), 1);
    // The fatal error names the package that could not be loaded, and the host is asked to exit
    // with code 1.
    EXPECT_NE(game->shell().fatalError().find("ressources/home"), std::string::npos);
    // The data file is written under the documents folder even though the run ends in an error.
    EXPECT_TRUE(fs::exists(docs / "Woolhaven" / "dat.file"));
}

}  // namespace
}  // namespace wh
