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
        click(view().BTN_play);
        settle();
    }
    // From the home page to the information page.
    void toInfoPage() {
        click(view().BTN_info);
        settle();
    }
    // On the level page: presses plus or minus, the shorter way round, a frame after each,
    // until `level` is chosen.
    void chooseLevel(int level) {
        const HomeView v = view();
        const int ups = (level - v.loadlevel + record.avail) % record.avail;
        const bool up = ups <= record.avail - ups;
        for (int i = 0; i < 62 && view().loadlevel != level; ++i) {
            press(up ? v.BTN_plus : v.BTN_minus);
            frame();
        }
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
    const HomeView v = h.view();
    EXPECT_EQ(v.loadlevel, 5);
    h.toLevelPage();
    // Two presses before the next frame step once: the step is set, not added.
    h.press(v.BTN_plus);
    h.press(v.BTN_plus);
    h.frame();
    EXPECT_EQ(h.view().loadlevel, 1);
    EXPECT_EQ(shownDigits({v.numA, v.numB}), (std::vector<int>{0, 1}));
    h.press(v.BTN_minus);
    h.frame();
    EXPECT_EQ(h.view().loadlevel, 5);
    EXPECT_EQ(shownDigits({v.numA, v.numB}), (std::vector<int>{0, 5}));
}

TEST(HomeLevelStep, WithOneLevelTheStepButtonsAreClearButStillClick) {
    Home h(1);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    EXPECT_EQ(v.BTN_plus->alpha, 0);
    EXPECT_EQ(v.BTN_minus->alpha, 0);
    h.toLevelPage();
    const int before = h.buttonHits();
    h.click(v.BTN_plus);
    h.click(v.BTN_minus);
    EXPECT_EQ(h.buttonHits(), before + 2);
    EXPECT_EQ(h.view().loadlevel, 1);
}

TEST(HomeDigits, LevelNumberClockScoreAndTotalRows) {
    Home h(62);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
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
        h.record.levelRecord(c.level)->clock = c.clock;
        h.record.levelRecord(c.level)->score = c.score;
    }
    // Stepped onto on the level page, each level shows its record.
    h.toLevelPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        h.chooseLevel(c.level);
        ASSERT_EQ(h.view().loadlevel, c.level);
        EXPECT_EQ(shownDigits({v.numA, v.numB}), c.number);
        EXPECT_EQ(shownDigits(v.clock), c.clockRow);
        EXPECT_EQ(shownDigits(v.score), c.scoreRow);
    }
    // The total at set-up: 1 shows one digit and five blanks; seven digits show their first six.
    for (auto [total, row] : {std::pair{1, std::vector<int>{1, B, B, B, B, B}},
                              std::pair{1234567, std::vector<int>{1, 2, 3, 4, 5, 6}}}) {
        Home t(3, [total] {
            SaveRecord r = recordFor(480, 320);
            r.score = total;
            return r;
        }());
        EXPECT_EQ(shownDigits(t.view().total), row) << total;
    }
}

TEST(HomeButtons, EachPageArmsItsButtonsInOrder) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    using L = std::vector<const Actor*>;
    EXPECT_EQ(h.view().Listeners, (L{v.BTN_play, v.BTN_info, v.BTN_home}));
    h.click(v.BTN_play);
    EXPECT_EQ(h.view()._isMoving, v.marker_play);
    EXPECT_EQ(h.view().Listeners,
              (L{v.BTN_load, v.BTN_plus, v.BTN_minus, v.BTN_back_1, v.BTN_book}));
    EXPECT_FALSE(v.BTN_play->onPointer);
    h.settle();
    h.click(v.BTN_book);
    EXPECT_EQ(h.view()._isMoving, v.marker_score);
    EXPECT_EQ(h.view().Listeners, (L{v.BTN_return, v.BTN_score, v.BTN_invite}));
    h.settle();
    h.click(v.BTN_return);
    EXPECT_EQ(h.view()._isMoving, v.marker_play);
    h.settle();
    h.click(v.BTN_back_1);
    EXPECT_EQ(h.view()._isMoving, v.marker_home);
    h.settle();
    h.click(v.BTN_info);
    EXPECT_EQ(h.view()._isMoving, v.marker_info);
    EXPECT_EQ(h.view().Listeners, (L{v.BTN_logo, v.BTN_reset, v.BTN_back_3}));
    h.settle();
    h.click(v.BTN_back_3);
    EXPECT_EQ(h.view()._isMoving, v.marker_home);
    EXPECT_EQ(HomeScreen::actionWord("BTN_back_1"), "back");
    EXPECT_EQ(HomeScreen::actionWord("BTN_return"), "return");
    EXPECT_EQ(HomeScreen::actionWord("speaker"), "");
}

TEST(HomeButtons, LoadStoresTheChosenLevelsPackageAndAsksForIt) {
    Home h(5);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    h.toLevelPage();
    h.press(v.BTN_minus);
    h.press(v.BTN_minus);
    h.frame();
    h.press(v.BTN_minus);
    h.frame();
    EXPECT_EQ(h.view().loadlevel, 3);
    h.frames(40);  // the step buttons' animations end (each press's end would act on "load")
    h.click(v.BTN_load);
    EXPECT_EQ(h.screen->game, "ressources/level_3");
    EXPECT_EQ(h.screen->APPSTATE, AppState::HOME_LOAD);
}

TEST(HomeButtons, LoadThenPlusBeforeTheAnimationEndsStepsOnceAndLoadsNothing) {
    Home h(5);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    h.toLevelPage();
    h.press(v.BTN_load);
    h.frames(2);
    h.press(v.BTN_plus);
    h.frames(40);
    EXPECT_EQ(h.view().loadlevel, 1);
    EXPECT_TRUE(h.screen->game.empty());
    EXPECT_EQ(h.screen->APPSTATE, AppState::GAME_PLAY);
    EXPECT_FALSE(h.view().BTN_rec.has_value());
    EXPECT_TRUE(h.states.empty());
}

TEST(HomeButtons, TwoPressesGiveOneRelease) {
    {
        // Two buttons: the first animation to end performs the second press's action; the
        // other end does nothing.
        Home h(3);
        ASSERT_NE(h.screen, nullptr);
        const HomeView v = h.view();
        h.press(v.BTN_play);
        h.frames(2);
        h.press(v.BTN_info);
        h.frames(40);
        EXPECT_EQ(h.view().Listeners,
                  (std::vector<const Actor*>{v.BTN_logo, v.BTN_reset, v.BTN_back_3}));
        h.settle();
        EXPECT_TRUE(h.arrivedAt(v.marker_info));
    }
    {
        // One button pressed twice: its animation restarts and it reports once.
        Home h(3);
        ASSERT_NE(h.screen, nullptr);
        const HomeView v = h.view();
        h.toLevelPage();
        h.press(v.BTN_load);
        h.frames(3);
        h.press(v.BTN_load);
        h.frames(40);
        EXPECT_EQ(h.states, std::vector<std::string>{"HOME_LOAD"});
    }
}

TEST(HomeMusic, SpeakerSwitchesOffAndOnAgain) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    const Actor& speaker = *v.speaker;
    EXPECT_EQ(speaker.playhead, 1);
    const int hits = h.buttonHits();

    h.press(&speaker);  // off
    EXPECT_FALSE(h.record.music);
    EXPECT_EQ(speaker.playhead, 0);
    EXPECT_EQ(test::shownIndex(speaker.IDL), 0);
    EXPECT_EQ(h.screen->APPSTATE, AppState::MUSIC_SET);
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
        const Actor& speaker = *h.view().speaker;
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
    // Every press overwrites the last one's word, so the page's button pressed last leads on to
    // the next page once the first of the page's press animations has run back.
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    struct Page {
        std::vector<const Actor*> buttons;  // armed, in order
        const Actor* next;                  // pressed last
    };
    const Page pages[] = {
        {{v.BTN_play, v.BTN_info, v.BTN_home}, v.BTN_play},
        {{v.BTN_load, v.BTN_plus, v.BTN_minus, v.BTN_back_1, v.BTN_book}, v.BTN_book},
        {{v.BTN_return, v.BTN_score, v.BTN_invite}, v.BTN_return},
        {{v.BTN_load, v.BTN_plus, v.BTN_minus, v.BTN_back_1, v.BTN_book}, v.BTN_back_1},
        {{v.BTN_play, v.BTN_info, v.BTN_home}, v.BTN_info},
        {{v.BTN_logo, v.BTN_reset, v.BTN_back_3}, v.BTN_back_3},
    };
    for (const Page& page : pages) {
        ASSERT_EQ(h.view().Listeners, page.buttons);
        std::vector<const Actor*> order;
        for (const Actor* b : page.buttons) {
            if (b != page.next) order.push_back(b);
        }
        order.push_back(page.next);
        for (const Actor* b : order) {
            SCOPED_TRACE(b->name);
            const Point p = b->localToGlobal({0, 0});
            ASSERT_EQ(h.input.pressTarget(p.x, p.y), b);
            const int hits = h.buttonHits();
            h.input.dispatchMouse(MouseKind::Down, p.x, p.y);
            EXPECT_EQ(h.view().BTN_rec, HomeScreen::actionWord(b->name));
            EXPECT_EQ(b->playhead, 1);
            EXPECT_EQ(b->current, 0);
            EXPECT_EQ(h.buttonHits(), hits + 1);
            h.input.dispatchMouse(MouseKind::Up, p.x, p.y);
        }
        if (page.buttons.front() == v.BTN_play) {
            // The speaker stands on the home page and switches at its press.
            const Point p = v.speaker->localToGlobal({0, 0});
            ASSERT_EQ(h.input.pressTarget(p.x, p.y), v.speaker);
            const bool music = h.record.music;
            h.input.dispatchMouse(MouseKind::Down, p.x, p.y);
            EXPECT_EQ(h.record.music, !music);
            EXPECT_EQ(h.screen->APPSTATE, AppState::MUSIC_SET);
            h.input.dispatchMouse(MouseKind::Up, p.x, p.y);
            h.frame();  // the shell answers
        }
        h.frames(40);
        h.settle();
    }
}

TEST(HomeMusic, APressInAFrameThatAlreadyHoldsARequestDoesNotOverwriteIt) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    // The speaker stands on the home page: the quit button's release asks for the exit, and a
    // press on the speaker in the same frame leaves that request alone.
    h.click(v.BTN_home);
    ASSERT_EQ(h.screen->APPSTATE, AppState::HOME_EXIT);
    h.press(v.speaker);
    EXPECT_EQ(h.screen->APPSTATE, AppState::HOME_EXIT);
    EXPECT_TRUE(h.record.music);
}

TEST(HomeReset, ResetPausesTheScreenUnderTheDialogAndCancelArmsItAgain) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    h.toInfoPage();
    h.click(v.BTN_reset);
    EXPECT_EQ(h.screen->APPSTATE, AppState::HOME_RESET);
    for (const Actor* b : {v.BTN_logo, v.BTN_reset, v.BTN_back_3, v.speaker}) {
        EXPECT_FALSE(b->onPointer) << b->name;
    }
    EXPECT_EQ(h.view().Listeners,
              (std::vector<const Actor*>{v.BTN_logo, v.BTN_reset, v.BTN_back_3}));
    // Cancel: the shell resumes the screen and sets "GAME_PLAY".
    h.screen->Resume();
    h.screen->Resume();  // twice arms nothing twice
    h.screen->APPSTATE = AppState::GAME_PLAY;
    for (const Actor* b : {v.BTN_logo, v.BTN_reset, v.BTN_back_3, v.speaker}) {
        EXPECT_TRUE(b->onPointer) << b->name;
    }
    h.click(v.BTN_back_3);
    EXPECT_EQ(h.view()._isMoving, v.marker_home);
}

TEST(HomeButtons, QuitAsksTheShellToExit) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    h.click(h.view().BTN_home);
    EXPECT_EQ(h.screen->APPSTATE, AppState::HOME_EXIT);
}

TEST(HomeWeb, ScoreAndInviteOpenTheirPanelsAtTheBookMarkerAndReturnCloses) {
    for (const char* which : {"score", "invite"}) {
        SCOPED_TRACE(which);
        Home h(3, recordFor(1280, 720));
        ASSERT_NE(h.screen, nullptr);
        const HomeView v = h.view();
        h.toLevelPage();
        h.click(v.BTN_book);
        h.settle();
        const Actor* pressed = std::string(which) == "score" ? v.BTN_score : v.BTN_invite;
        const Actor* other = pressed == v.BTN_score ? v.BTN_invite : v.BTN_score;
        h.click(pressed);
        EXPECT_EQ(h.screen->APPSTATE, std::string(which) == "score" ? AppState::HOME_WEB_SCORE
                                                                    : AppState::HOME_WEB_INVITE);
        EXPECT_EQ(pressed->alpha, 0);
        EXPECT_EQ(other->alpha, 1);
        EXPECT_FALSE(pressed->takesPresses);
        EXPECT_FALSE(other->takesPresses);
        ASSERT_TRUE(h.record.view.has_value());
        EXPECT_EQ(h.record.view->x, v.marker_book->x);
        EXPECT_EQ(h.record.view->y, v.marker_book->y);
        EXPECT_EQ(h.record.view->width, 765);   // 340 x 2.25
        EXPECT_EQ(h.record.view->height, 540);  // 240 x 2.25
        h.frame();
        h.click(v.BTN_return);
        EXPECT_EQ(h.screen->APPSTATE, AppState::HOME_WEB_CLOSE);
        EXPECT_TRUE(v.BTN_score->takesPresses && v.BTN_invite->takesPresses);
        EXPECT_EQ(v.BTN_score->alpha, 1);
        EXPECT_EQ(v.BTN_invite->alpha, 1);
        EXPECT_EQ(h.view()._isMoving, v.marker_play);
    }
}

TEST(HomeWeb, LogoPansToTheSocialPageThenOpensTheMakersPageOnArrival) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    h.toInfoPage();
    h.click(v.BTN_logo);
    EXPECT_EQ(h.view().Listeners, std::vector<const Actor*>{v.BTN_return});
    EXPECT_EQ(h.view()._isNext, AppState::HOME_WEB);
    EXPECT_EQ(h.screen->APPSTATE, AppState::GAME_PLAY);
    h.settle();
    EXPECT_EQ(h.screen->APPSTATE, AppState::HOME_WEB);
    ASSERT_TRUE(h.record.view.has_value());
    EXPECT_EQ(h.record.view->x, v.marker_book->x);
    EXPECT_EQ(h.record.view->y, v.marker_book->y);
    EXPECT_FALSE(h.view()._isNext.has_value());
    h.frame();
    EXPECT_EQ(h.states, std::vector<std::string>{"HOME_WEB"});
    // "return" from the maker's page leads to the level page.
    h.click(v.BTN_return);
    EXPECT_EQ(h.view()._isMoving, v.marker_play);
}

TEST(HomeWeb, AMoveDuringTheLogoPanDropsThePendingMakersPage) {
    Home h(3);
    ASSERT_NE(h.screen, nullptr);
    const HomeView v = h.view();
    h.toInfoPage();
    h.click(v.BTN_logo);
    ASSERT_TRUE(h.view()._isMoving);
    // The return button comes into view while the camera is still easing.
    const Rect screenRect = v.screenRect;
    auto inView = [&] {
        const Point p = v.BTN_return->localToGlobal({0, 0});
        return v.BTN_return->visible && screenRect.contains(p.x, p.y);
    };
    for (int i = 0; i < 100 && !inView(); ++i) h.frame();
    ASSERT_TRUE(h.view()._isMoving);
    h.click(v.BTN_return);  // still panning
    EXPECT_FALSE(h.view()._isNext.has_value());
    h.settle();
    EXPECT_EQ(h.states, std::vector<std::string>{"HOME_WEB_CLOSE"});
}

TEST(HomeLifecycle, PauseResumeAndEnd) {
    HomeFixture f;
    ASSERT_NE(f.screen, nullptr);
    const HomeView v = f.view();
    // Before Setup both do nothing.
    f.screen->Pause();
    f.screen->Resume();
    EXPECT_TRUE(f.view().Listeners.empty());
    f.setUp();
    f.screen->Pause();
    for (const Actor* b : {v.BTN_play, v.BTN_info, v.BTN_home, v.speaker})
        EXPECT_FALSE(b->onPointer);
    EXPECT_EQ(f.view().Listeners.size(), 3u);
    f.screen->Resume();
    for (const Actor* b : {v.BTN_play, v.BTN_info, v.BTN_home, v.speaker})
        EXPECT_TRUE(b->onPointer);
    const HomeView set = f.view();
    auto mapPixels = set.stage->map_bmd;
    ASSERT_FALSE(set.scene->BMD.empty());
    auto frameImage = set.scene->BMD.front().front();
    f.screen->End();
    for (const Actor* b : {v.BTN_play, v.BTN_info, v.BTN_home, v.speaker})
        EXPECT_FALSE(b->onPointer);
    EXPECT_TRUE(f.view().Listeners.empty());
    EXPECT_TRUE(mapPixels->disposed());
    EXPECT_TRUE(frameImage->disposed());
    EXPECT_TRUE(set.scene->BMD.empty());
}

}  // namespace
}  // namespace wh
