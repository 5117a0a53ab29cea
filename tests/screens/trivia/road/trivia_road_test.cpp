// A player's road through the real game in the headless host: from the home screen into level 2,
// herded to a win with the arrow keys, on into the quiz for level 2, three answers pressed, and
// on into level 3; the save file then holds the quiz as played and its scores. A second road goes
// on from a level whose quiz was played and meets no quiz.
//
// Level 2 and 3 are fixtures made at run time in a scratch ressources folder: copies of the
// shipped level 1 under their names, beside copies of the shipped packages the road passes.

#include "tests/screens/level/autopilot.h"
#include "tests/screens/trivia/road/shell_road.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

// The packages the road loads, copied from the source tree, and levels 2 and 3 as copies of
// level 1.
void makeRessources(const fs::path& root) {
    const fs::path shipped = fs::path(WH_SOURCE_DIR) / "ressources";
    for (const char* name : {"common", "shell", "intro", "home", "trivia"})
        fs::copy(shipped / name, root / name, fs::copy_options::recursive);
    for (const char* name : {"level_2", "level_3"})
        fs::copy(shipped / "level_1", root / name, fs::copy_options::recursive);
}

// A player who has won level 1: level 2 is the newest, with level 1's map and time.
SaveRecord levelOneWon(bool level2QuizPlayed) {
    SaveRecord record = buildDefaultRecord(ShellRoad::phone());
    record.avail = 2;
    record.levelRecord(2)->clock = kDefaultClocks[0];
    record.levelRecord(2)->trivia = level2QuizPlayed;
    return record;
}

class Road : public ShellRoad {
  public:
    // `level2QuizPlayed`: whether the record already holds level 2's quiz as played.
    explicit Road(bool level2QuizPlayed)
        : ShellRoad("wh-trivia-road", levelOneWon(level2QuizPlayed), makeRessources) {}

    // From the home screen's level page into level 2, then every sheep into the pen with the
    // arrow keys and the space bar; returns the won level, its end panel shown.
    LevelScreen* winLevelTwo() {
        if (loadNewestLevel() != 2) return nullptr;
        auto* level = settle<LevelScreen>();
        if (!level || level->req != "2") return nullptr;
        Autopilot pilot(*level, frame(), keys());
        if (!pilot.penEverySheep({880, 130})) return nullptr;  // level 1's pen
        for (int i = 0; i < 120 && !level->view().panels.hud_pause->visible; ++i) host().step();
        return level->view()._isWon ? level : nullptr;
    }
};

TEST(TriviaRoad, AWonLevelGoesOnThroughItsQuizToTheNextLevel) {
    Road road(false);
    Shell& shell = road.shell();
    road.host().start(shell);
    road.host().activate();

    LevelScreen* level = road.winLevelTwo();
    ASSERT_NE(level, nullptr) << "level 2 was not won";
    const int levelLeft = level->view().clock->ticker_score;
    road.tap(level->named("btn_play"));

    auto* quiz = road.settle<TriviaScreen>();
    ASSERT_NE(quiz, nullptr) << "the quiz never came";
    EXPECT_EQ(quiz->req, "2");
    const TriviaView v = quiz->view();
    EXPECT_EQ(v.output->text, (*v.trivia)[0].txt);
    // Three answers with real presses: right, wrong, right.
    for (int i = 0; i < 3; ++i) {
        const char right = quiz->view().shown->ans[0];
        const char letter = i == 1 ? (right == 'a' ? 'c' : 'a') : right;
        const Actor* button = v.answer(letter);
        ASSERT_TRUE(button->takesPresses);
        road.press(*button);
        ASSERT_EQ(quiz->view().ans_count.size(), static_cast<size_t>(i + 1));
        for (int f = 0; f < 60 && !button->takesPresses && !quiz->view().quizEnded; ++f)
            road.host().step();
    }
    ASSERT_TRUE(quiz->view().quizEnded);
    const int quizLeft = quiz->view().ticker_time;
    EXPECT_GT(quizLeft, 2000);  // two bonuses, and a few seconds of play at most
    for (int i = 0; i < 60 && !v.hud_pause->visible; ++i) road.host().step();
    ASSERT_TRUE(v.hud_pause->visible);
    EXPECT_EQ(quiz->view().ticker_score, quizLeft);
    road.host().runFrames(20);
    road.tap(v.btn_play);

    auto* next = road.settle<LevelScreen>();
    ASSERT_NE(next, nullptr) << "level 3 never came";
    EXPECT_EQ(next->req, "3");
    const SaveRecord saved = road.saved();
    EXPECT_TRUE(saved.levelRecord(2)->trivia);
    EXPECT_EQ(saved.levelRecord(2)->score, levelLeft + quizLeft);
    EXPECT_EQ(saved.score, 1 + levelLeft + quizLeft);
    EXPECT_EQ(saved.trivia, (std::vector<int>{0, 2}));
    EXPECT_EQ(saved.avail, 3);
}

TEST(TriviaRoad, GoingOnFromALevelWhoseQuizWasPlayedSkipsTheQuiz) {
    Road road(true);
    Shell& shell = road.shell();
    road.host().start(shell);
    road.host().activate();
    LevelScreen* level = road.winLevelTwo();
    ASSERT_NE(level, nullptr) << "level 2 was not won";
    road.tap(level->named("btn_play"));
    bool quizSeen = false;
    LevelScreen* next = nullptr;
    for (int i = 0; i < 600 && !next; ++i) {
        quizSeen = quizSeen || dynamic_cast<TriviaScreen*>(shell.screen()) != nullptr;
        auto* l = dynamic_cast<LevelScreen*>(shell.screen());
        if (l && l->req == "3" && l->APPSTATE == AppState::GAME_PLAY && !shell.fading()) next = l;
        road.host().step();
    }
    ASSERT_NE(next, nullptr) << "level 3 never came";
    EXPECT_EQ(next->req, "3");
    EXPECT_FALSE(quizSeen);
    EXPECT_TRUE(road.saved().trivia.empty());
}

}  // namespace
}  // namespace wh::test
