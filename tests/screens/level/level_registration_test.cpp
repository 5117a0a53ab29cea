// The level screen made through the screen registry and the shell's package loader.

#include "screens/level/level_registration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "actors/actor_classes.h"
#include "actors/cast_classes.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/device/clock.h"
#include "runtime/device/trace.h"
#include "shell/package_screen_loader.h"
#include "tests/support/scratch_dir.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

// Wires the registries, scripted services and package loader together, so that a level package
// goes the whole way from its path to a finished screen or a refusal. Member order matters: the
// loader takes references to the registries and the audio, so they are declared before it and
// outlive it, and the current load is destroyed before the loader. One test takes a real level's
// screen out of the load, the other feeds in a stage that must be turned down.
struct Rig {
    explicit Rig(fs::path root) : loader(std::move(root), classes, audio, screens) {
        registerActorClasses(classes);
        registerCastClasses(classes);
        LevelServices services;
        services.timer = &timer;
        services.random = &random;
        services.input = &input;
        services.trace = &trace;
        registerLevelScreen(screens, services);
    }
    // Both handlers append to the same list, which is not cleared between calls, so a test can
    // check the number of reports as well as their kind. The poll comes before the return so that
    // the reports are in the copy handed back.
    std::vector<std::string> load(const std::string& path) {
        ScreenLoadReports r;
        r.initialised = [this] { heard.push_back("initialised"); };
        r.failed = [this](const std::string& e) { heard.push_back("failed: " + e); };
        current = loader.load(path, std::move(r));
        loader.poll();
        return heard;
    }
    ClassRegistry classes;
    RecordingAudio audio;
    ScreenRegistry screens;
    ScriptedTimer timer;
    ScriptedRandom random;
    Input input;
    CapturingTrace trace;
    PackageScreenLoader loader;
    std::unique_ptr<ScreenLoad> current;
    std::vector<std::string> heard;
};

TEST(LevelRegistration, TheLoaderMakesLevelOnesScreen) {
    Rig rig(fs::path(WH_SOURCE_DIR) / "ressources");
    ASSERT_TRUE(rig.screens.has("LevelScreen"));
    EXPECT_EQ(rig.load("ressources/level_1"), std::vector<std::string>{"initialised"});
    std::unique_ptr<LoadedScreen> screen = rig.current->takeScreen();
    auto* level = dynamic_cast<LevelScreen*>(screen.get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->kind(), ScreenKind::Level);
    EXPECT_NE(level->hero(), nullptr);
    // The screen is owned by the test once taken, and it is destroyed before the package it was
    // made from is unloaded.
    screen.reset();
    rig.current->unload();
}

TEST(LevelRegistration, AStageWithoutTheLevelsInstancesIsRefusedWithTheReason) {
    const test::ScratchDir scratch("wh_level_registration");
    const fs::path& root = scratch.path;
    fs::remove_all(root);
    fs::create_directories(root / "level_9");
    std::ofstream(root / "level_9" / "package.json")
        << R"({"screen": "LevelScreen", "stage": "stage.svg"})";
    // The one instance is named hero but is a plain symbol, and the expected message still lists
    // hero as lacking: the name alone is not enough.
    std::ofstream(root / "level_9" / "stage.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320"><defs>)"
           R"(<symbol id="Dot"><rect width="4" height="4"/></symbol></defs>)"
           R"(<use href="#Dot" data-name="hero"/></svg>)";
    Rig rig(root);
    // The leading "ressources" stands for the loader's root, so this path finds level_9 directly
    // under the scratch directory.
    const std::vector<std::string> heard = rig.load("ressources/level_9");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("failed"), std::string::npos);
    EXPECT_TRUE(rig.trace.contains("is no level: its stage lacks hero heart barrier"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace wh::test
