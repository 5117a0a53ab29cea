// A level screen creates the hazard sounds its package lists, after the standard ones and
// nothing else, whatever level number it is handed; it shows the default clock of the level it
// is handed at the start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/level/level_harness.h"

namespace wh::test {
namespace {

// Replaces the harness's screen by one made from the same package, handed level `n`.
void playAs(LevelRun& run, int n) {
    run.screen->End();
    run.root.removeChild(run.screen);
    LevelServices services;
    services.timer = &run.timer;
    services.random = &run.random;
    services.input = &run.input;
    std::string error;
    auto made = makeLevelScreen(*run.pkg, services, error);
    ASSERT_TRUE(made) << error;
    made->mydat = &run.record;
    made->req = std::to_string(n);
    made->start();
    run.screen = run.root.addChild(std::move(made));
}

const std::vector<std::string> kStandard = {"ButtonHit", "Blip",     "SheepBlah", "MagicChime",
                                            "Explode",   "TickTock", "FootSteps"};

TEST(LevelCatalogueScreen, APackageHandedAnotherLevelNumberCreatesItsOwnSet) {
    struct Case {
        const char* package;
        int handed;
        std::vector<std::string> sounds;  // after the standard ones, in order
    };
    const std::vector<Case> cases = {
        {"level_1", 22, {}},
        {"level_22", 27, {"TeethChomp", "DogWhimper", "WolfBark", "LightningStorm", "Fuse"}},
        {"level_24", 4, {"WolfBark", "LightningStorm"}},
        {"level_35", 62, {"WolfBark"}},
    };
    const std::vector<std::pair<SoundField, const char*>> fields = {
        {SoundField::teethchomp, "TeethChomp"},
        {SoundField::dogwhimper, "DogWhimper"},
        {SoundField::wolfbark, "WolfBark"},
        {SoundField::lightningstorm, "LightningStorm"},
        {SoundField::fuse, "Fuse"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.package) + " handed " + std::to_string(c.handed));
        LevelRun run(480, 320, "keys", c.package);
        ASSERT_TRUE(run.screen);
        playAs(run, c.handed);
        std::vector<std::string> expected = kStandard;
        expected.insert(expected.end(), c.sounds.begin(), c.sounds.end());
        EXPECT_EQ(*run.view().createdSounds, expected);
        for (const auto& [field, library] : fields) {
            const bool inSet =
                std::find(c.sounds.begin(), c.sounds.end(), library) != c.sounds.end();
            EXPECT_EQ(run.screen->sound(field) != nullptr, inSet) << library;
        }
    }
}

TEST(LevelCatalogueScreen, ShowsTheDefaultClockAtTheStart) {
    const std::vector<std::pair<int, const char*>> cases = {
        {2, "1900"},  {3, "1800"},  {4, "1900"},  {14, "3700"},
        {24, "3800"}, {30, "6300"}, {35, "4300"}, {62, "6000"}};
    for (const auto& [level, digits] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRun run;
        ASSERT_TRUE(run.screen);
        playAs(run, level);
        run.setUp();
        EXPECT_EQ(run.row("clock"), digits);
    }
}

}  // namespace
}  // namespace wh::test
