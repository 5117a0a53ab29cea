// The trivia screen from its real package on a scripted timer: set-up, the clock and its
// ticking, answers and their animations, the time-out, the background, the count-up and the end
// panel's buttons.

#include <gtest/gtest.h>

#include <cmath>

#include "scene/placement.h"
#include "tests/screens/trivia/trivia_fixture.h"

namespace wh::test {
namespace {

int countOf(const std::vector<std::string>& states, const std::string& state) {
    return static_cast<int>(std::count(states.begin(), states.end(), state));
}

TEST(TriviaScreen, SetsUpWithTheFirstQuestionAndTheClockAtTenSeconds) {
    TriviaFixture f;
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    const TriviaScreen& s = *f.screen;
    const TriviaView v = f.view();
    EXPECT_EQ(f.clockShown(), "1000");
    EXPECT_EQ(f.shownText(), (*v.trivia)[0].txt);
    EXPECT_EQ(v.qa, 0);
    EXPECT_FALSE(v.hud_pause->visible);
    EXPECT_FALSE(v.hud_score->visible);
    EXPECT_TRUE(v.hud_screen->visible);
    EXPECT_TRUE(v.hud_game->visible);
    EXPECT_FALSE(v.mov_true->visible);
    EXPECT_FALSE(v.mov_false->visible);
    // From the bottom: the sky, the map, then the panels in their order.
    const int n = s.numChildren();
    ASSERT_GE(n, 6);
    EXPECT_EQ(s.childAt(0), v.sky);
    EXPECT_EQ(s.childAt(n - 5), v.map);
    EXPECT_EQ(s.childAt(n - 4), v.hud_pause);
    EXPECT_EQ(s.childAt(n - 3), v.hud_score);
    EXPECT_EQ(s.childAt(n - 2), v.hud_screen);
    EXPECT_EQ(s.childAt(n - 1), v.hud_game);
    // The question stays above the panel's frames.
    EXPECT_EQ(v.ico_screen->childAt(v.ico_screen->numChildren() - 1), v.output);
    // The answers take presses; the clock has not ticked yet and nothing has been played.
    for (char c : {'a', 'b', 'c'}) EXPECT_TRUE(v.answer(c)->takesPresses);
    // The question starts the panel's and the answer buttons' animations, which stand still
    // until then.
    for (const Actor* a : {v.btn_a, v.btn_b, v.btn_c, static_cast<const Actor*>(v.ico_screen)})
        EXPECT_EQ(a->playhead, 1) << a->name;
    EXPECT_FALSE(f.ticking());
    EXPECT_EQ(f.plays("ButtonHit"), 0);
    EXPECT_TRUE(f.states.empty());
}

TEST(TriviaScreen, ScalesTheQuestionTextAndCentresTheMapByTheDeviceFactor) {
    TriviaFixture plain;
    TriviaFixture large(triviaRecord(1280, 720));
    ASSERT_NE(plain.screen, nullptr);
    ASSERT_NE(large.screen, nullptr);
    plain.setUp();
    large.setUp();
    const TextField& a = *plain.view().output;
    const TextField& b = *large.view().output;
    EXPECT_DOUBLE_EQ(b.scaleX, a.scaleX * 2.25);
    EXPECT_DOUBLE_EQ(b.scaleY, a.scaleY * 2.25);
    EXPECT_DOUBLE_EQ(b.x, a.x * 2.25);
    EXPECT_DOUBLE_EQ(b.y, a.y * 2.25);
    const Bitmap& map = *large.view().map;
    EXPECT_EQ(large.view().map_bmd->width(), 1620);  // 720 units of art at 2.25
    EXPECT_EQ(map.x, roundHalfUp((480 - 1620) * 0.5));
    EXPECT_EQ(map.y, roundHalfUp((320 - 720) * 0.5));
}

TEST(TriviaScreen, TicksFromTheFirstFrameAndStopsWhileAboveTenSeconds) {
    TriviaFixture f;
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    const Actor& icon = *f.view().clock;
    f.frame();
    EXPECT_TRUE(f.ticking());
    EXPECT_EQ(icon.playhead, 1);
    EXPECT_EQ(f.clockShown(), "997_");  // 31 ms played: 3 whole hundredths

    f.frame(6000 - TriviaFixture::kFrameMs);
    EXPECT_EQ(f.view().ticker_current, 400);
    f.answer(f.rightLetter());
    f.frame(0);
    EXPECT_EQ(f.clockShown(), "1400");
    EXPECT_FALSE(f.ticking());
    EXPECT_EQ(icon.playhead, 0);  // stopped on the frame it showed
    EXPECT_EQ(f.plays("MagicChime"), 1);

    f.frame(3980);
    EXPECT_EQ(f.clockShown(), "1002");
    EXPECT_FALSE(f.ticking());
    f.frame(20);
    EXPECT_EQ(f.clockShown(), "1000");
    EXPECT_TRUE(f.ticking());
    EXPECT_EQ(icon.playhead, 1);
}

TEST(TriviaScreen, AWrongAnswerAddsNoTimeAndKeepsTheRecordsList) {
    TriviaFixture f;
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    f.answer(f.wrongLetter());
    EXPECT_TRUE(f.view().mov_false->visible);
    EXPECT_EQ(f.shownText(), "");
    EXPECT_FALSE(f.view().btn_a->takesPresses);  // no second answer to this one
    f.frame(0);
    EXPECT_EQ(f.clockShown(), "1000");
    EXPECT_TRUE(f.record.trivia.empty());
    EXPECT_EQ(f.plays("MagicChime"), 0);
    f.finishAnswer();
    EXPECT_EQ(f.view().qa, 1);
    EXPECT_EQ(f.shownText(), (*f.view().trivia)[1].txt);
    EXPECT_TRUE(f.view().btn_a->takesPresses);
    f.answer(f.rightLetter());
    EXPECT_EQ(f.record.trivia, std::vector<int>{1});
    EXPECT_EQ(f.plays("ButtonHit"), 2);
}

TEST(TriviaScreen, ATimeOutDuringTheThirdAnimationEndsTheQuizOnce) {
    TriviaFixture f;
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    for (int i = 0; i < 2; ++i) {
        f.answer(f.wrongLetter());
        f.finishAnswer();
    }
    f.answer(f.wrongLetter());
    const Actor& third = *f.view().mov_false;
    f.frame(0);
    ASSERT_TRUE(third.visible);
    f.frame(10000);  // the clock runs out while the third answer's animation plays
    EXPECT_TRUE(f.view().quizEnded);
    EXPECT_FALSE(f.view().hud_screen->visible);
    EXPECT_TRUE(f.view().hud_score->visible);
    EXPECT_TRUE(f.record.levelRecord(2)->trivia);
    EXPECT_EQ(f.record.levelRecord(2)->score, 500);  // nothing to add
    EXPECT_EQ(f.record.score, 501);
    f.frame();  // the shell saves
    // The animation plays on in the hidden group and only hides itself at its end.
    f.frames(40);
    EXPECT_FALSE(third.visible);
    EXPECT_EQ(countOf(f.states, "GAME_SAVE"), 1);
    EXPECT_EQ(f.view().ans_count.size(), 3u);
    EXPECT_TRUE(f.view().hud_pause->visible);
    EXPECT_EQ(f.clockShown(), "0___");
    EXPECT_EQ(f.scoreShown(), "0000");  // nothing counted: each strip keeps its first digit
    EXPECT_EQ(f.shownText(), "");
}

// The clock runs out while the first or the second answer's animation plays.
class TimeOutDuringAnAnimation : public ::testing::TestWithParam<int> {};

TEST_P(TimeOutDuringAnAnimation, AsksNothingMore) {
    TriviaFixture f;
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    const int answers = GetParam();
    for (int i = 0; i < answers - 1; ++i) {
        f.answer(f.wrongLetter());
        f.finishAnswer();
    }
    f.answer(f.rightLetter());
    f.frame(0);
    f.frame(30000);
    ASSERT_TRUE(f.view().quizEnded);
    f.frames(40);
    EXPECT_EQ(f.view().ans_count.size(), static_cast<size_t>(answers));
    EXPECT_EQ(f.view().qa, answers - 1);
    EXPECT_EQ(f.shownText(), "");
    EXPECT_FALSE(f.view().mov_true->visible);
    EXPECT_EQ(countOf(f.states, "GAME_SAVE"), 1);
    EXPECT_EQ(f.record.trivia, std::vector<int>{answers - 1});  // the right answer counts
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecond, TimeOutDuringAnAnimation, ::testing::Values(1, 2));

TEST(TriviaScreen, TimeInTheBackgroundDoesNotCount) {
    TriviaFixture f;
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    f.frame(3000);
    EXPECT_EQ(f.view().ticker_current, 700);
    ASSERT_TRUE(f.ticking());
    f.screen->Pause();
    EXPECT_FALSE(f.ticking());
    f.timer.advance(60000);
    f.answer('a');  // disarmed: the press reaches the button, which does nothing
    EXPECT_TRUE(f.view().ans_count.empty());
    f.screen->Resume();
    EXPECT_TRUE(f.ticking());
    f.frame(0);
    EXPECT_EQ(f.view().ticker_current, 700);
    EXPECT_FALSE(f.view().quizEnded);
}

TEST(TriviaScreen, CountsTheTimeLeftIntoTheScoresOneStepAFrame) {
    TriviaFixture f;
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    for (int i = 0; i < 3; ++i) {
        f.answer(f.rightLetter());
        // 4000 hundredths after three bonuses; 2766 played leaves 1234 at the quiz's end.
        if (i == 2) f.frame(27660);
        f.finishAnswer();
    }
    ASSERT_TRUE(f.view().quizEnded);
    EXPECT_EQ(f.view().ticker_time, 1234);
    EXPECT_EQ(f.record.levelRecord(2)->score, 500 + 1234);
    EXPECT_EQ(f.record.score, 501 + 1234);
    EXPECT_TRUE(f.record.levelRecord(2)->trivia);
    EXPECT_EQ(f.record.trivia, (std::vector<int>{0, 1, 2}));
    f.frame();  // "GAME_SAVE": the shell writes, the screen is not stepped
    ASSERT_EQ(f.states, std::vector<std::string>{"GAME_SAVE"});
    int steps = 0;
    while (f.view()._isCollecting && steps < 50) {
        f.frame();
        if (f.view()._isCollecting) ++steps;
    }
    EXPECT_EQ(steps, 10);  // one step of 1000, two of 100, three of 10, four of 1
    EXPECT_TRUE(f.view().hud_pause->visible);  // on the frame after the last step
    // Its buttons play their press animation as it comes up.
    EXPECT_EQ(f.view().btn_play->playhead, 1);
    EXPECT_EQ(f.view().btn_home->playhead, 1);
    EXPECT_EQ(f.scoreShown(), "1234");
    EXPECT_EQ(f.clockShown(), "0___");
    EXPECT_FALSE(f.ticking());
}

// Reaches the end panel by a time-out and lets its buttons' own animation run back.
void reachEndPanel(TriviaFixture& f) {
    f.setUp();
    f.frame(11000);
    f.frames(60);
    ASSERT_TRUE(f.view().hud_pause->visible);
    ASSERT_EQ(f.view().btn_play->playhead, 0);
}

TEST(TriviaScreen, PlayGoesOnAndHomeGoesHomeWhenTheirAnimationEnds) {
    TriviaFixture f;
    ASSERT_NE(f.screen, nullptr);
    reachEndPanel(f);
    f.press(f.view().btn_play);
    EXPECT_EQ(f.screen->APPSTATE, AppState::GAME_PLAY);  // not at the press
    f.frames(40);
    EXPECT_EQ(countOf(f.states, "GAME_CONTINUE"), 1);

    TriviaFixture g;
    ASSERT_NE(g.screen, nullptr);
    reachEndPanel(g);
    g.press(g.view().btn_play);
    g.frames(2);
    g.press(g.view().btn_home);  // while play's animation runs
    g.frames(40);
    EXPECT_EQ(countOf(g.states, "GAME_HOME"), 1);
    EXPECT_EQ(countOf(g.states, "GAME_CONTINUE"), 0);
}

TEST(TriviaScreen, AnswersActAtThePressInEveryControlMode) {
    for (const ControlMode mode : {ControlMode::touch, ControlMode::gyro, ControlMode::keys}) {
        SCOPED_TRACE(text(mode));
        TriviaFixture f;
        ASSERT_NE(f.screen, nullptr);
        f.record.control = mode;
        f.setUp();
        const Actor& button = *f.view().btn_b;
        const Point p = button.localToGlobal({0, 0});
        if (mode == ControlMode::touch) {
            // A finger: a touch point, and the first finger also as the mouse.
            f.input.setTouchPointMode(true);
            f.input.dispatchTouch(TouchPhase::Begin, 7, p.x, p.y);
            EXPECT_EQ(f.view().ans_count.size(), 1u);
            f.input.dispatchTouch(TouchPhase::End, 7, p.x, p.y);
        } else {
            f.input.dispatchMouse(MouseKind::Down, p.x, p.y);
            EXPECT_EQ(f.view().ans_count.size(), 1u);
            f.input.dispatchMouse(MouseKind::Up, p.x, p.y);
        }
        EXPECT_EQ(f.view().ans_count.size(), 1u);  // judged once
        EXPECT_EQ(f.plays("ButtonHit"), 1);
        EXPECT_EQ(button.playhead, 1);
    }
}

TEST(TriviaScreen, PauseAndResumeBeforeSetupDoNothing) {
    TriviaFixture f;
    ASSERT_NE(f.screen, nullptr);
    f.screen->start();
    f.screen->Pause();
    f.screen->Resume();
    f.screen->Register();
    f.screen->Render();
    f.screen->Pause();
    f.screen->Resume();
    EXPECT_FALSE(f.ticking());
    f.screen->Setup();
    EXPECT_EQ(f.screen->APPSTATE, AppState::GAME_PLAY);
    EXPECT_EQ(f.clockShown(), "1000");
}

}  // namespace
}  // namespace wh::test
