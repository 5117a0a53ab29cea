// The end of the game as a player reaches it, through the real shell in the headless host over
// the shipped packages: from a save whose newest level is 61, the home screen's load button,
// level 61 won by the level bot, its quiz answered, level 62 won, its quiz, and home again. The
// save then holds both levels won and both quizzes played.

#include <string>

#include "tests/screens/trivia/road/shell_road.h"
#include "tools/levelbot/level_bot.h"

namespace wh::test {
namespace {

class LastLevels : public ::testing::Test {
  protected:
    static SaveRecord newestSixtyOne() {
        SaveRecord record = buildDefaultRecord(ShellRoad::phone());
        record.avail = 61;
        return record;
    }

    // Level `n` as it comes after a load or a quiz: the level's random source is fed as the
    // level screen starts, as the bot's own test feeds it, then the bot plays the level to its
    // end. Returns the hundredths left on the won level's clock, its end panel shown; -1 when it
    // was not won.
    int winLevel(int n) {
        LevelScreen* level = nullptr;
        for (int i = 0; i < 600 && !level; ++i) {
            auto* l = dynamic_cast<LevelScreen*>(road.shell().screen());
            if (l && l->req == std::to_string(n)) {
                level = l;
            } else {
                road.host().step();
            }
        }
        if (!level) return -1;
        levelbot::feedRandom(road.host().random(), 1);
        if (road.settle<LevelScreen>() != level) return -1;
        levelbot::LevelBot bot(*level, road.frame(), road.keys());
        const levelbot::BotResult result = bot.play();
        for (int i = 0; i < 200 && !level->view().panels.hud_pause->visible; ++i)
            road.host().step();
        if (!result.won || !level->view().panels.hud_pause->visible) return -1;
        const int left = level->view().clock->ticker_score;
        road.tap(level->named("btn_play"));
        return left;
    }

    // The quiz after level `n`, every question answered right; returns the hundredths its clock
    // kept, or -1 when the quiz did not come or did not end.
    int answerQuiz(int n) {
        auto* quiz = road.settle<TriviaScreen>();
        if (!quiz || quiz->req != std::to_string(n)) return -1;
        const TriviaView v = quiz->view();
        for (size_t i = 0; i < TriviaScreen::kQuestionsPerQuiz && !quiz->view().quizEnded; ++i) {
            const Actor* button = v.answer(quiz->view().shown->ans[0]);
            road.press(*button);
            for (int f = 0; f < 60 && !button->takesPresses && !quiz->view().quizEnded; ++f)
                road.host().step();
        }
        for (int i = 0; i < 60 && !v.hud_pause->visible; ++i) road.host().step();
        if (!quiz->view().quizEnded || !v.hud_pause->visible) return -1;
        const int left = quiz->view().ticker_score;
        road.host().runFrames(20);
        road.tap(v.btn_play);
        return left;
    }

    ShellRoad road{"wh-last-levels-road", newestSixtyOne()};
};

TEST_F(LastLevels, FromLevelSixtyOneThroughTheLastQuizToHome) {
    road.start();
    ASSERT_EQ(road.loadNewestLevel(), 61);

    int total = 0;
    for (int n : {61, 62}) {
        SCOPED_TRACE("level " + std::to_string(n));
        const int levelLeft = winLevel(n);
        ASSERT_GE(levelLeft, 0) << "level " << n << " was not won";
        const int quizLeft = answerQuiz(n);
        ASSERT_GT(quizLeft, 2000) << "the quiz after level " << n << " was not played through";
        const SaveRecord saved = road.saved();
        EXPECT_EQ(saved.levelRecord(n)->clock, kDefaultClocks[n - 1] - levelLeft);
        EXPECT_EQ(saved.levelRecord(n)->score, levelLeft + quizLeft);
        EXPECT_TRUE(saved.levelRecord(n)->trivia);
        total += levelLeft + quizLeft;
    }

    // After the last level's quiz the game goes home, the last level still the newest.
    HomeScreen* home = road.settle<HomeScreen>();
    ASSERT_NE(home, nullptr) << "the game did not come home";
    EXPECT_EQ(home->view().loadlevel, 62);
    const SaveRecord saved = road.saved();
    EXPECT_EQ(saved.avail, 62);
    EXPECT_EQ(saved.score, 1 + total);
    EXPECT_FALSE(road.host().exitRequested());
    // Nothing went wrong on the way: no package was missing, no level past the last was sought.
    EXPECT_TRUE(road.host().trace().lines().empty()) << road.host().trace().lines().front();
}

}  // namespace
}  // namespace wh::test
