// The bot plays every level of the game headless through the real level screen, on a few seeds
// of the level's random source (1 to 3; WOOLHAVEN_BOT_SEEDS names others), and must win each
// within the level's default clock.

#include "level_bot.h"

#include <filesystem>
#include <iostream>

#include "game/save_record.h"
#include "tools/levelbot/bot_seeds.h"

namespace wh::test {
namespace {

bool shipped(int n) {
    const auto dir =
        std::filesystem::path(WH_SOURCE_DIR) / "ressources" / ("level_" + std::to_string(n));
    return std::filesystem::exists(dir / "package.json");
}

class LevelBotOn : public ::testing::TestWithParam<int> {};

TEST_P(LevelBotOn, WinsOnEverySeed) {
    const int level = GetParam();
    ASSERT_TRUE(shipped(level)) << "the game has no package for level " << level;
    std::string error;
    const auto named = levelbot::seedsFromEnvironment({1, 2, 3}, error);
    ASSERT_TRUE(named) << error;
    const std::vector<unsigned>& seeds = *named;
    std::vector<std::pair<unsigned, BotResult>> games;
    int limit = 0;
    for (unsigned seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelRun run(480, 320, "keys", "level_" + std::to_string(level));
        ASSERT_TRUE(run.screen);
        limit = run.record.levelRecord(level)->clock;
        LevelBot::seed(run, seed);
        run.setUp(1);
        LevelBot bot(run);
        const BotResult r = bot.play();
        EXPECT_TRUE(r.won) << "lost after " << r.frames << " frames, " << r.hits << " hit(s)";
        EXPECT_LE(r.timeUsed, limit);
        games.emplace_back(seed, r);
    }
    // One line a level for the difficulty curve (tools/levels/difficulty_curve.py).
    std::cout << levelbot::levelLine(level, limit, games) << "\n";
}

TEST(LevelBotSeeds, ANumberARangeOrACommaListOfThem) {
    using Seeds = std::vector<unsigned>;
    const std::vector<std::pair<const char*, std::optional<Seeds>>> cases = {
        {"7", Seeds{7}},
        {"1-3", Seeds{1, 2, 3}},
        {"1-3,10,20-21", Seeds{1, 2, 3, 10, 20, 21}},
        {"5-5", Seeds{5}},
        {"3-1", std::nullopt},
        {"", std::nullopt},
        {"1-", std::nullopt},
        {"1,,2", std::nullopt},
        {"-2", std::nullopt},
        {"one", std::nullopt},
        {"1-200 ", std::nullopt},
        {"99999999999", std::nullopt},
        {"1-4000000000", std::nullopt},  // a slip: too many to play
    };
    for (const auto& [text, seeds] : cases) EXPECT_EQ(levelbot::parseSeeds(text), seeds) << text;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBotOn, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "level_" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace wh::test
