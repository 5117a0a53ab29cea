// The home menu with the real package: level stepping, the digit rows, the buttons and their
// races, the music switch, reset, the web states, pause, resume and end.

#include <gtest/gtest.h>

#include "tests/screens/home/home_fixture.h"

namespace wh {
namespace {

using test::HomeFixture;
using test::recordFor;
using test::shownDigits;

// The home screen set up and arrived on its home page.
struct Home : HomeFixture {
    explicit Home(int avail = 1, SaveRecord rec = recordFor(480, 320))
        : HomeFixture(withAvail(std::move(rec), avail)) {
        if (!screen) return;
        setUp();
        settle();
    }
    static SaveRecord withAvail(SaveRecord r, int avail) {
        r.avail = avail;
        return r;
    }
    // From the home page to the level page.
    void toLevelPage() {
        click(screen->BTN_play);
        settle();
    }
    // From the home page to the information page.
    void toInfoPage() {
        click(screen->BTN_info);
        settle();
    }
};

TEST(HomeLevelStep, StepsAmongTheUnlockedLevelsWrappingAtBothEnds) {
    struct Case {
        int avail, level, step, expected;
    };
    const Case cases[] = {
        {5, 5, +1, 1}, {5, 1, -1, 5}, {5, 3, +1, 4},   {5, 3, -1, 2},
        {1, 1, +1, 1}, {1, 1, -1, 1}, {62, 62, +1, 1}, {62, 1, -1, 62},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HomeScreen::steppedLevel(c.avail, c.level, c.step), c.expected)
            << "avail " << c.avail << ", level " << c.level << ", step " << c.step;
    }
}

TEST(HomeLevelStep, PlusAndMinusActAtThePressAndShowTheNewLevel) {
    Home h(5);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    EXPECT_EQ(s.loadlevel, 5);
    h.toLevelPage();
    // Two presses before the next frame step once: the step is set, not added.
    h.press(s.BTN_plus);
    h.press(s.BTN_plus);
    h.frame();
    EXPECT_EQ(s.loadlevel, 1);
    EXPECT_EQ(shownDigits({s.numA, s.numB}), (std::vector<int>{0, 1}));
    h.press(s.BTN_minus);
    h.frame();
    EXPECT_EQ(s.loadlevel, 5);
    EXPECT_EQ(shownDigits({s.numA, s.numB}), (std::vector<int>{0, 5}));
}

TEST(HomeLevelStep, WithOneLevelTheStepButtonsAreClearButStillClick) {
    Home h(1);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    EXPECT_EQ(s.BTN_plus->alpha, 0);
    EXPECT_EQ(s.BTN_minus->alpha, 0);
    h.toLevelPage();
    const int before = h.buttonHits();
    h.click(s.BTN_plus);
    h.click(s.BTN_minus);
    EXPECT_EQ(h.buttonHits(), before + 2);
    EXPECT_EQ(s.loadlevel, 1);
}

TEST(HomeDigits, LevelNumberClockScoreAndTotalRows) {
    Home h(62);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    const int B = 10;  // blank
    struct Case {
        int level, clock, score;
        std::vector<int> number, clockRow, scoreRow;
    };
    const Case cases[] = {
        {7, 6000, 0, {0, 7}, {6, 0, 0, 0}, {0, B, B, B}},
        {12, 987, 12345, {1, 2}, {9, 8, 7, B}, {1, 2, 3, 4}},
        {62, 1, 10, {6, 2}, {1, B, B, B}, {1, 0, B, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        h.record.levelRecord(c.level)->clock = c.clock;
        h.record.levelRecord(c.level)->score = c.score;
        s.SetLevel(c.level);
        EXPECT_EQ(shownDigits({s.numA, s.numB}), c.number);
        EXPECT_EQ(shownDigits(s.clock), c.clockRow);
        EXPECT_EQ(shownDigits(s.score), c.scoreRow);
    }
    // The total at set-up: 1 shows one digit and five blanks; seven digits show their first six.
    for (auto [total, row] : {std::pair{1, std::vector<int>{1, B, B, B, B, B}},
                              std::pair{1234567, std::vector<int>{1, 2, 3, 4, 5, 6}}}) {
        Home t(3, [total] {
            SaveRecord r = recordFor(480, 320);
            r.score = total;
            return r;
        }());
        EXPECT_EQ(shownDigits(t.screen->total), row) << total;
    }
}

TEST(HomeButtons, EachPageArmsItsButtonsInOrder) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    using L = std::vector<Actor*>;
    EXPECT_EQ(s.buttons().Listeners(), (L{s.BTN_play, s.BTN_info, s.BTN_home}));
    h.click(s.BTN_play);
    EXPECT_EQ(s._isMoving, s.marker_play);
    EXPECT_EQ(s.buttons().Listeners(),
              (L{s.BTN_load, s.BTN_plus, s.BTN_minus, s.BTN_back_1, s.BTN_book}));
    EXPECT_FALSE(s.BTN_play->onPointer);
    h.settle();
    h.click(s.BTN_book);
    EXPECT_EQ(s._isMoving, s.marker_score);
    EXPECT_EQ(s.buttons().Listeners(), (L{s.BTN_return, s.BTN_score, s.BTN_invite}));
    h.settle();
    h.click(s.BTN_return);
    EXPECT_EQ(s._isMoving, s.marker_play);
    h.settle();
    h.click(s.BTN_back_1);
    EXPECT_EQ(s._isMoving, s.marker_home);
    h.settle();
    h.click(s.BTN_info);
    EXPECT_EQ(s._isMoving, s.marker_info);
    EXPECT_EQ(s.buttons().Listeners(), (L{s.BTN_logo, s.BTN_reset, s.BTN_back_3}));
    h.settle();
    h.click(s.BTN_back_3);
    EXPECT_EQ(s._isMoving, s.marker_home);
    EXPECT_EQ(HomeScreen::actionWord("BTN_back_1"), "back");
    EXPECT_EQ(HomeScreen::actionWord("BTN_return"), "return");
    EXPECT_EQ(HomeScreen::actionWord("speaker"), "");
}

TEST(HomeButtons, LoadStoresTheChosenLevelsPackageAndAsksForIt) {
    Home h(5);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    h.toLevelPage();
    h.press(s.BTN_minus);
    h.press(s.BTN_minus);
    h.frame();
    h.press(s.BTN_minus);
    h.frame();
    EXPECT_EQ(s.loadlevel, 3);
    h.frames(40);  // the step buttons' animations end (each press's end would act on "load")
    h.click(s.BTN_load);
    EXPECT_EQ(s.game, "ressources/level_3");
    EXPECT_EQ(s.APPSTATE, AppState::HOME_LOAD);
}

TEST(HomeButtons, LoadThenPlusBeforeTheAnimationEndsStepsOnceAndLoadsNothing) {
    Home h(5);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    h.toLevelPage();
    h.press(s.BTN_load);
    h.frames(2);
    h.press(s.BTN_plus);
    h.frames(40);
    EXPECT_EQ(s.loadlevel, 1);
    EXPECT_TRUE(s.game.empty());
    EXPECT_EQ(s.APPSTATE, AppState::GAME_PLAY);
    EXPECT_FALSE(s.buttons().BTN_rec().has_value());
    EXPECT_TRUE(h.states.empty());
}

TEST(HomeButtons, TwoPressesGiveOneRelease) {
    {
        // Two buttons: the first animation to end performs the second press's action; the
        // other end does nothing.
        Home h(3);
        ASSERT_NE(h.screen, nullptr);
        HomeScreen& s = *h.screen;
        h.press(s.BTN_play);
        h.frames(2);
        h.press(s.BTN_info);
        h.frames(40);
        EXPECT_EQ(s.buttons().Listeners(),
                  (std::vector<Actor*>{s.BTN_logo, s.BTN_reset, s.BTN_back_3}));
        h.settle();
        EXPECT_TRUE(h.arrivedAt(s.marker_info));
    }
    {
        // One button pressed twice: its animation restarts and it reports once.
        Home h(3);
        ASSERT_NE(h.screen, nullptr);
        HomeScreen& s = *h.screen;
        h.toLevelPage();
        h.press(s.BTN_load);
        h.frames(3);
        h.press(s.BTN_load);
        h.frames(40);
        EXPECT_EQ(h.states, std::vector<std::string>{"HOME_LOAD"});
    }
}

TEST(HomeMusic, SpeakerSwitchesOffAndOnAgain) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    Actor& speaker = *s.speaker;
    EXPECT_EQ(speaker.playhead, 1);
    const int hits = h.buttonHits();

    h.press(&speaker);  // off
    EXPECT_FALSE(h.record.music);
    EXPECT_EQ(speaker.playhead, 0);
    EXPECT_EQ(test::shownIndex(speaker.IDL), 0);
    EXPECT_EQ(s.APPSTATE, AppState::MUSIC_SET);
    h.frames(5);  // the shell answers, then the speaker stands still
    EXPECT_EQ(test::shownIndex(speaker.IDL), 0);

    h.press(&speaker);  // on: loops again from its first frame
    EXPECT_TRUE(h.record.music);
    EXPECT_EQ(speaker.playhead, 1);
    h.frame();  // the shell answers "MUSIC_SET"
    h.frame();
    EXPECT_EQ(test::shownIndex(speaker.IDL), 0);
    h.frame();
    EXPECT_EQ(test::shownIndex(speaker.IDL), 1);

    h.press(&speaker);  // off again
    EXPECT_FALSE(h.record.music);
    EXPECT_EQ(h.states, (std::vector<std::string>{"MUSIC_SET", "MUSIC_SET"}));
    EXPECT_EQ(h.buttonHits(), hits);  // the switch plays no button sound
}

TEST(HomeMusic, MusicOffAtSetUpTheSpeakerStandsStillOnItsFirstFrame) {
    for (const bool music : {false, true}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        SaveRecord r = recordFor(480, 320);
        r.music = music;
        Home h(3, r);  // set up, and the camera has brought the home page in
        ASSERT_NE(h.screen, nullptr);
        Actor& speaker = *h.screen->speaker;
        EXPECT_EQ(speaker.playhead, music ? 1 : 0);
        // On the screen the whole time, so it is stepped: only the music makes it move.
        std::vector<int> shown;
        for (int i = 0; i < 8; ++i) {
            h.frame();
            ASSERT_TRUE(speaker.visible);
            shown.push_back(test::shownIndex(speaker.IDL));
        }
        if (!music) {
            EXPECT_EQ(shown, std::vector<int>(8, 0));
            // Switched on, its loop starts at its second frame.
            h.press(&speaker);
            h.frame();  // the shell answers "MUSIC_SET"
            h.frame();
            EXPECT_EQ(test::shownIndex(speaker.IDL), 1);
        } else {
            EXPECT_NE(shown, std::vector<int>(8, shown.front()));
        }
    }
}

TEST(HomeButtons, EveryArmedButtonTakesItsPressThroughThePointerDispatch) {
    // Each page's armed buttons, found by the dispatch where they stand on the screen; the press
    // alone (before the release) records the action, restarts the animation and plays the sound.
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    struct Page {
        Actor* from;  // the button that leads to the page (none: the first page)
        std::vector<Actor*> buttons;
    };
    const Page pages[] = {
        {nullptr, {s.BTN_play, s.BTN_info, s.BTN_home}},
        {s.BTN_play, {s.BTN_load, s.BTN_plus, s.BTN_minus, s.BTN_back_1, s.BTN_book}},
        {s.BTN_book, {s.BTN_return, s.BTN_score, s.BTN_invite}},
        {s.BTN_return, {s.BTN_load, s.BTN_plus, s.BTN_minus, s.BTN_back_1, s.BTN_book}},
        {s.BTN_back_1, {s.BTN_play, s.BTN_info, s.BTN_home}},
        {s.BTN_info, {s.BTN_logo, s.BTN_reset, s.BTN_back_3}},
    };
    for (const Page& page : pages) {
        if (page.from) {
            h.click(page.from);
            h.settle();
        }
        ASSERT_EQ(s.buttons().Listeners(), page.buttons);
        for (Actor* b : page.buttons) {
            SCOPED_TRACE(b->name);
            const Point p = b->localToGlobal({0, 0});
            ASSERT_EQ(h.input.pressTarget(p.x, p.y), b);
            const int hits = h.buttonHits();
            h.input.dispatchMouse(MouseKind::Down, p.x, p.y);
            EXPECT_EQ(s.buttons().BTN_rec(), HomeScreen::actionWord(b->name));
            EXPECT_EQ(b->playhead, 1);
            EXPECT_EQ(b->current, 0);
            EXPECT_EQ(h.buttonHits(), hits + 1);
            h.input.dispatchMouse(MouseKind::Up, p.x, p.y);
            // Forget the press so that no release acts on it.
            s.buttons().forgetRecord();
            s.step = 0;
        }
        h.frames(40);
        if (page.buttons.front() == s.BTN_play) {
            // The speaker stands on the home page and switches at its press.
            const Point p = s.speaker->localToGlobal({0, 0});
            ASSERT_EQ(h.input.pressTarget(p.x, p.y), s.speaker);
            const bool music = h.record.music;
            h.input.dispatchMouse(MouseKind::Down, p.x, p.y);
            EXPECT_EQ(h.record.music, !music);
            EXPECT_EQ(s.APPSTATE, AppState::MUSIC_SET);
            h.input.dispatchMouse(MouseKind::Up, p.x, p.y);
            h.frame();  // the shell answers
        }
    }
}

TEST(HomeMusic, APressInAFrameThatAlreadyHoldsARequestDoesNotOverwriteIt) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    // The speaker stands on the home page: the quit button's release asks for the exit, and a
    // press on the speaker in the same frame leaves that request alone.
    h.click(s.BTN_home);
    ASSERT_EQ(s.APPSTATE, AppState::HOME_EXIT);
    h.press(s.speaker);
    EXPECT_EQ(s.APPSTATE, AppState::HOME_EXIT);
    EXPECT_TRUE(h.record.music);
}

TEST(HomeReset, ResetPausesTheScreenUnderTheDialogAndCancelArmsItAgain) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    h.toInfoPage();
    h.click(s.BTN_reset);
    EXPECT_EQ(s.APPSTATE, AppState::HOME_RESET);
    for (Actor* b : {s.BTN_logo, s.BTN_reset, s.BTN_back_3, s.speaker}) {
        EXPECT_FALSE(b->onPointer) << b->name;
    }
    EXPECT_EQ(s.buttons().Listeners(),
              (std::vector<Actor*>{s.BTN_logo, s.BTN_reset, s.BTN_back_3}));
    // Cancel: the shell resumes the screen and sets "GAME_PLAY".
    s.Resume();
    s.Resume();  // twice arms nothing twice
    s.APPSTATE = AppState::GAME_PLAY;
    for (Actor* b : {s.BTN_logo, s.BTN_reset, s.BTN_back_3, s.speaker}) {
        EXPECT_TRUE(b->onPointer) << b->name;
    }
    h.click(s.BTN_back_3);
    EXPECT_EQ(s._isMoving, s.marker_home);
}

TEST(HomeButtons, QuitAsksTheShellToExit) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    h.click(h.screen->BTN_home);
    EXPECT_EQ(h.screen->APPSTATE, AppState::HOME_EXIT);
}

TEST(HomeWeb, ScoreAndInviteOpenTheirPanelsAtTheBookMarkerAndReturnCloses) {
    for (const char* which : {"score", "invite"}) {
        SCOPED_TRACE(which);
        Home h(3, recordFor(1280, 720));
        ASSERT_NE(h.screen, nullptr);
        HomeScreen& s = *h.screen;
        h.toLevelPage();
        h.click(s.BTN_book);
        h.settle();
        Actor* pressed = std::string(which) == "score" ? s.BTN_score : s.BTN_invite;
        Actor* other = pressed == s.BTN_score ? s.BTN_invite : s.BTN_score;
        h.click(pressed);
        EXPECT_EQ(s.APPSTATE, std::string(which) == "score" ? AppState::HOME_WEB_SCORE
                                                            : AppState::HOME_WEB_INVITE);
        EXPECT_EQ(pressed->alpha, 0);
        EXPECT_EQ(other->alpha, 1);
        EXPECT_FALSE(pressed->takesPresses);
        EXPECT_FALSE(other->takesPresses);
        ASSERT_TRUE(h.record.view.has_value());
        EXPECT_EQ(h.record.view->x, s.marker_book->x);
        EXPECT_EQ(h.record.view->y, s.marker_book->y);
        EXPECT_EQ(h.record.view->width, 765);   // 340 x 2.25
        EXPECT_EQ(h.record.view->height, 540);  // 240 x 2.25
        h.frame();
        h.click(s.BTN_return);
        EXPECT_EQ(s.APPSTATE, AppState::HOME_WEB_CLOSE);
        EXPECT_TRUE(s.BTN_score->takesPresses && s.BTN_invite->takesPresses);
        EXPECT_EQ(s.BTN_score->alpha, 1);
        EXPECT_EQ(s.BTN_invite->alpha, 1);
        EXPECT_EQ(s._isMoving, s.marker_play);
    }
}

TEST(HomeWeb, LogoPansToTheSocialPageThenOpensTheMakersPageOnArrival) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    h.toInfoPage();
    h.click(s.BTN_logo);
    EXPECT_EQ(s.buttons().Listeners(), std::vector<Actor*>{s.BTN_return});
    EXPECT_EQ(s._isNext, AppState::HOME_WEB);
    EXPECT_EQ(s.APPSTATE, AppState::GAME_PLAY);
    h.settle();
    EXPECT_EQ(s.APPSTATE, AppState::HOME_WEB);
    ASSERT_TRUE(h.record.view.has_value());
    EXPECT_EQ(h.record.view->x, s.marker_book->x);
    EXPECT_EQ(h.record.view->y, s.marker_book->y);
    EXPECT_FALSE(s._isNext.has_value());
    h.frame();
    EXPECT_EQ(h.states, std::vector<std::string>{"HOME_WEB"});
    // "return" from the maker's page leads to the level page.
    h.click(s.BTN_return);
    EXPECT_EQ(s._isMoving, s.marker_play);
}

TEST(HomeWeb, AMoveDuringTheLogoPanDropsThePendingMakersPage) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    HomeScreen& s = *h.screen;
    h.toInfoPage();
    h.click(s.BTN_logo);
    ASSERT_TRUE(s._isMoving);
    // The return button comes into view while the camera is still easing.
    const Rect screenRect = s.screenRect();
    auto inView = [&] {
        const Point p = s.BTN_return->localToGlobal({0, 0});
        return s.BTN_return->visible && screenRect.contains(p.x, p.y);
    };
    for (int i = 0; i < 100 && !inView(); ++i) h.frame();
    ASSERT_TRUE(s._isMoving);
    h.click(s.BTN_return);  // still panning
    EXPECT_FALSE(s._isNext.has_value());
    h.settle();
    EXPECT_EQ(h.states, std::vector<std::string>{"HOME_WEB_CLOSE"});
}

TEST(HomeLifecycle, PauseResumeAndEnd) {
    HomeFixture f;
    ASSERT_NE(f.screen, nullptr);
    HomeScreen& s = *f.screen;
    // Before Setup both do nothing.
    s.Pause();
    s.Resume();
    EXPECT_TRUE(s.buttons().Listeners().empty());
    f.setUp();
    s.Pause();
    for (Actor* b : {s.BTN_play, s.BTN_info, s.BTN_home, s.speaker}) EXPECT_FALSE(b->onPointer);
    EXPECT_EQ(s.buttons().Listeners().size(), 3u);
    s.Resume();
    for (Actor* b : {s.BTN_play, s.BTN_info, s.BTN_home, s.speaker}) EXPECT_TRUE(b->onPointer);
    auto mapPixels = s.stage().map_bmd;
    ASSERT_FALSE(s.scene->BMD.empty());
    auto frameImage = s.scene->BMD.front().front();
    s.End();
    for (Actor* b : {s.BTN_play, s.BTN_info, s.BTN_home, s.speaker}) EXPECT_FALSE(b->onPointer);
    EXPECT_TRUE(s.buttons().Listeners().empty());
    EXPECT_TRUE(mapPixels->disposed());
    EXPECT_TRUE(frameImage->disposed());
    EXPECT_TRUE(s.scene->BMD.empty());
}

}  // namespace
}  // namespace wh
