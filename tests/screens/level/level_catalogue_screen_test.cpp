// A level screen creates its catalogue row's hazard sounds, after the standard ones and nothing
// else, and shows its default clock at the start. Level 1's content stands in for each level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level_catalogue.h"
#include "tests/screens/level/level_harness.h"

namespace wh::test {
namespace {

// Replaces the harness's level 1 screen by one made from the same package, handed level `n`.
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

TEST(LevelCatalogueScreen, CreatesItsRowAndNoOtherHazardSound) {
    const std::vector<std::pair<SoundField, const char*>> fields = {
        {SoundField::teethchomp, "TeethChomp"},
        {SoundField::dogwhimper, "DogWhimper"},
        {SoundField::wolfbark, "WolfBark"},
        {SoundField::lightningstorm, "LightningStorm"},
        {SoundField::fuse, "Fuse"}};
    for (const LevelEntry& e : levelCatalogue()) {
        SCOPED_TRACE("level " + std::to_string(e.number));
        LevelRun run;
        ASSERT_TRUE(run.screen);
        playAs(run, e.number);
        std::vector<std::string> expected = kStandard;
        expected.insert(expected.end(), e.sounds.begin(), e.sounds.end());
        EXPECT_EQ(run.screen->createdSounds, expected);
        for (const auto& [field, library] : fields) {
            const bool inRow =
                std::find(e.sounds.begin(), e.sounds.end(), library) != e.sounds.end();
            EXPECT_EQ(run.screen->hazardFields.count(field), inRow ? 1u : 0u) << library;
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
