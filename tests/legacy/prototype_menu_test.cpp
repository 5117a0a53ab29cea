// The old world-map menu, from menus built in code: its set-up, the level stepper's ends and its
// digits, the pan's truncated steps and bounds, the buttons' press cycle and actions, the
// speaker, pausing over a request, the wanderers' turn and End.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/legacy/legacy_fixtures.h"

namespace wh {
namespace {

using test::Menu;
using test::MenuPlan;

TEST(PrototypeMenu, SetUpShowsTheHighestLevelAndPansHome) {
    Menu m;
    PrototypeMenuScreen& s = *m.screen;
    EXPECT_EQ(s.APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_TRUE(s.ready());
    EXPECT_EQ(s.loadlevel, 12);
    EXPECT_FALSE(s.square->visible);
    EXPECT_EQ(s.getChildIndex(s.map), 0);  // the map at the very bottom, opaque
    EXPECT_FALSE(s.map_bmd->transparent());
    EXPECT_EQ(s.getChildByName("map_map"), nullptr);
    // Bounds of the 960 x 640 map on a 480 x 320 screen.
    EXPECT_EQ(s.map_xmax, 0);
    EXPECT_EQ(s.map_ymax, 0);
    EXPECT_EQ(s.map_xmin, -480);
    EXPECT_EQ(s.map_ymin, -320);
    // marker_home at (-248, -168): the step is the truncated twelfth of it.
    EXPECT_EQ(s.xmap, 20);
    EXPECT_EQ(s.ymap, 14);
    for (MenuActor* o : s.inputObjects()) {
        EXPECT_TRUE(o->takesPresses) << o->name;
        EXPECT_TRUE(o->handCursor) << o->name;
        EXPECT_TRUE(o->onPointer) << o->name;
    }
}

TEST(PrototypeMenu, APanMovesByItsConstantStepAndEndsExactlyOnTheBounds) {
    Menu m;
    PrototypeMenuScreen& s = *m.screen;
    const Point marker0{s.marker_play->x, s.marker_play->y};
    const Point barrier0{s.barrier->x, s.barrier->y};
    const double dog0 = s.scene().reg_mobile.front()->x;
    m.frames(1);
    EXPECT_EQ(s.map->x, -240 + 20);
    EXPECT_EQ(s.map->y, -160 + 14);
    EXPECT_EQ(s.marker_play->x - marker0.x, 20);
    EXPECT_EQ(s.barrier->x - barrier0.x, 20);
    EXPECT_EQ(s.scene().reg_mobile.front()->x - dog0, 20 + s.scene().reg_mobile.front()->xstp);
    m.settle();
    EXPECT_EQ(s.map->x, s.map_xmax);
    EXPECT_EQ(s.map->y, s.map_ymax);
    EXPECT_EQ(s.marker_home->x, -8);  // back where the editor put it on the home page
    EXPECT_EQ(s.marker_home->y, -8);
}

TEST(PrototypeMenu, MoveMapToCutsTheMarkersPlaceAndItsScaledTwelfthTowardsZero) {
    struct Case {
        int x, y;
        double scales;
        int xmap, ymap;
    };
    for (const Case& c :
         {Case{-248, -168, 1, 20, 14}, Case{488, -8, 1, -40, 0}, Case{-11, 11, 1, 0, 0},
          Case{12, -12, 1, -1, 1}, Case{-100, 100, 2.25, 18, -18}, Case{5, -5, 2.25, 0, 0}}) {
        const auto step = PrototypeMenuScreen::mapStepTo(c.x, c.y, c.scales);
        EXPECT_EQ(step.xmap, c.xmap) << c.x << " at " << c.scales;
        EXPECT_EQ(step.ymap, c.ymap) << c.y << " at " << c.scales;
    }
}

TEST(PrototypeMenu, TheStepperStopsAtOneAndAtTheHighestLevelAndShowsTwoDigitsAndTheWorld) {
    struct Case {
        int avail;
        int from;
        std::vector<std::vector<int>> presses;  // the level steps pressed before each frame
        int level;
    };
    const std::vector<Case> cases = {
        {12, 12, {{+1}}, 12},   {12, 1, {{-1}}, 1},      {12, 12, {{-1}, {-1}}, 10},
        {12, 5, {{+1, +1}}, 6}, {1, 1, {{+1}, {-1}}, 1}, {62, 61, {{+1}, {+1}}, 62},
        {12, 3, {{-1, +1}}, 4},
    };
    for (const Case& c : cases) {
        Menu m({}, c.avail);
        PrototypeMenuScreen& s = *m.screen;
        s.loadlevel = c.from;
        for (const auto& frame : c.presses) {
            for (int press : frame) s.DoNext(press > 0 ? *s.BTN_plus : *s.BTN_minus);
            m.frames(1);
        }
        EXPECT_EQ(s.loadlevel, c.level) << c.avail << " from " << c.from;
        EXPECT_EQ(Menu::shown(*s.numA), c.level / 10) << c.level;
        EXPECT_EQ(Menu::shown(*s.numB), c.level % 10) << c.level;
        EXPECT_EQ(s.step, 0);
    }
}

TEST(PrototypeMenu, SetLevelShowsALeadingZeroAndTheSecondWorldFromLevelFive) {
    struct Case {
        int level, a, b, world;
    };
    for (const Case& c : {Case{1, 0, 1, 0}, Case{4, 0, 4, 0}, Case{5, 0, 5, 1}, Case{7, 0, 7, 1},
                          Case{12, 1, 2, 1}, Case{62, 6, 2, 1}, Case{123, 1, 2, 1}}) {
        Menu m;
        m.screen->SetLevel(c.level);
        EXPECT_EQ(Menu::shown(*m.screen->numA), c.a) << c.level;
        EXPECT_EQ(Menu::shown(*m.screen->numB), c.b) << c.level;
        EXPECT_EQ(Menu::shown(*m.screen->worlds), c.world) << c.level;
        int shownDigits = 0;
        for (Bitmap* frame : *m.screen->numB->D) shownDigits += frame->visible;
        EXPECT_EQ(shownDigits, 1) << c.level;
    }
}

TEST(PrototypeMenu, APressPlaysThereAndBackThenTheLastRecordedActionIsPerformedOnce) {
    Menu m;
    PrototypeMenuScreen& s = *m.screen;
    m.settle();
    m.quiet();  // every button's first play has run back
    m.sounds.audio.clear();
    s.DoNext(*s.BTN_play);
    EXPECT_EQ(s.recNext, "play");
    EXPECT_EQ(m.sounds.played(), std::vector<std::string>{"ButtonHit"});
    m.frames(3);  // 1 -> 2 -> 3 -> 4
    EXPECT_EQ(s.xmap, 0);
    m.frames(3);  // 4 -> 3 -> 2 -> 1
    EXPECT_EQ(s.xmap, 0);
    m.frames(1);             // back on its first frame: InitNext
    EXPECT_EQ(s.xmap, -80);  // towards marker_play, now at (968, -8)
    EXPECT_EQ(s.ymap, 0);
    EXPECT_EQ(s.recNext, "");
    EXPECT_EQ(s.BTN_play->playhead, 0);
    EXPECT_EQ(s.BTN_play->visual, s.BTN_play->D->front());
    m.frames(2);
    EXPECT_EQ(s.BTN_play->visual, s.BTN_play->D->front());  // it stands until pressed again

    // "load" then "plus" before the press play ends: the plus replaces the load, which is lost.
    m.settle();
    m.quiet();
    s.DoNext(*s.BTN_load);
    s.DoNext(*s.BTN_plus);
    EXPECT_EQ(s.BTN_load->current, 1);  // the load button plays its press again too
    m.quiet();
    EXPECT_EQ(s.APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_EQ(s.loadlevel, 12);  // at the highest already: redrawn only
    // The logo's press is silent.
    m.sounds.audio.clear();
    s.DoNext(*s.BTN_logo);
    EXPECT_TRUE(m.sounds.played().empty());
}

// Pans to a page and waits until every button there has played its first play.
void goTo(Menu& m, const DisplayObject* marker) {
    m.quiet();
    m.screen->MoveMapTo(static_cast<int>(marker->x), static_cast<int>(marker->y));
    m.settle();
    m.quiet();
}

TEST(PrototypeMenu, TheButtonsActionsAskTheHostForTheLevelTheMakersPageOrToQuit) {
    struct Case {
        const char* button;
        const char* page;
        LegacyState state;
    };
    for (const Case& c : {Case{"BTN_load", "marker_play", LegacyState::HOME_LOAD},
                          Case{"BTN_logo", "marker_info", LegacyState::HOME_WEB},
                          Case{"BTN_home", "marker_home", LegacyState::HOME_EXIT}}) {
        Menu m;
        PrototypeMenuScreen& s = *m.screen;
        goTo(m, s.getChildByName(c.page));
        s.DoNext(*dynamic_cast<MenuActor*>(s.getChildByName(c.button)));
        m.quiet();
        EXPECT_EQ(s.APPSTATE, c.state) << c.button;
        if (c.state == LegacyState::HOME_LOAD) {
            EXPECT_EQ(s.game, "ressources/level_12");
        }
    }
}

TEST(PrototypeMenu, AOneFrameButtonIsNeverSteppedSoItsPressIsNeverActedOn) {
    MenuPlan plan;
    plan.buttonFrames = 1;  // the home page's buttons
    Menu m(plan, 12);
    PrototypeMenuScreen& s = *m.screen;
    m.settle();
    m.quiet();
    s.DoNext(*s.BTN_home);
    m.quiet();
    EXPECT_EQ(s.APPSTATE, LegacyState::GAME_PLAY);  // never asked to quit
    EXPECT_EQ(s.recNext, "home");
    // A level step still acts at the next frame.
    s.loadlevel = 3;
    s.DoNext(*s.BTN_minus);
    m.frames(1);
    EXPECT_EQ(s.loadlevel, 2);
}

TEST(PrototypeMenu, TheSpeakerSwitchesTheMusicFlagAndItsLook) {
    Menu m;
    PrototypeMenuScreen& s = *m.screen;
    MenuSpeaker& speaker = *s.speaker;
    m.settle();  // the speaker on the screen
    s.musicPlayer();
    EXPECT_FALSE(s.musicON);
    EXPECT_EQ(s.APPSTATE, LegacyState::MUSIC_OFF);
    EXPECT_EQ(speaker.playhead, 0);
    EXPECT_EQ(Menu::shown(speaker), 0);
    s.APPSTATE = LegacyState::GAME_PLAY;  // as its host returns it
    m.frames(3);
    EXPECT_EQ(Menu::shown(speaker), 0);  // shown still, every frame
    s.musicPlayer();
    EXPECT_TRUE(s.musicON);
    EXPECT_EQ(s.APPSTATE, LegacyState::MUSIC_ON);
    s.APPSTATE = LegacyState::GAME_PLAY;
    m.frames(2);
    EXPECT_EQ(Menu::shown(speaker), 2);  // looping on from where it stood
    // Set up with the music off, the speaker stands on its first frame.
    Menu quiet({}, 12, false);
    EXPECT_EQ(quiet.screen->speaker->playhead, 0);
    EXPECT_EQ(Menu::shown(*quiet.screen->speaker), 0);
}

TEST(PrototypeMenu, APauseReplacesAPendingRequestAndResumeActsOnlyWhenPaused) {
    Menu m;
    PrototypeMenuScreen& s = *m.screen;
    s.APPSTATE = LegacyState::HOME_LOAD;
    s.Pause();
    EXPECT_EQ(s.APPSTATE, LegacyState::PAUSED);
    s.Resume();
    EXPECT_EQ(s.APPSTATE, LegacyState::GAME_PLAY);  // the request is lost, nothing loads
    s.APPSTATE = LegacyState::MUSIC_ON;
    s.Resume();
    EXPECT_EQ(s.APPSTATE, LegacyState::MUSIC_ON);
}

TEST(PrototypeMenu, AWandererWithItsOriginInTheBarrierStaysStoppedWhileItsDrawLeadsInAgain) {
    MenuPlan plan;
    plan.dog = {19, 500};  // in the map's left rim, one unit from its edge
    Menu m(plan);
    PrototypeMenuScreen& s = *m.screen;
    MenuActor& dog = *s.scene().reg_mobile.front();
    // Every random number 0 draws the step D, which leads into the rim again.
    const Point at{dog.x, dog.y};
    s.xmap = s.ymap = 0;
    m.frames(1);
    EXPECT_EQ(dog.xstp, 0);
    EXPECT_EQ(dog.ystp, 0);
    EXPECT_EQ(dog.x, at.x);
    EXPECT_EQ(dog.y, at.y);
    m.random.feed(2.5 / 8);  // R leads out
    m.frames(1);
    EXPECT_EQ(dog.xstp, 2);
    EXPECT_EQ(dog.x, at.x + 2);
    EXPECT_EQ(dog.zstp, dog.R);
    EXPECT_LT(dog.scaleX, 0);
}

TEST(PrototypeMenu, EndDetachesEveryHandlerAndDisposesTheBitmaps) {
    Menu m;
    PrototypeMenuScreen& s = *m.screen;
    std::vector<std::shared_ptr<BitmapData>> frames;
    for (const auto& list : s.scene().BMD) frames.insert(frames.end(), list.begin(), list.end());
    ASSERT_FALSE(frames.empty());
    s.End();
    for (MenuActor* o : s.inputObjects()) {
        EXPECT_FALSE(o->onPointer) << o->name;
        EXPECT_FALSE(o->takesPresses) << o->name;
        EXPECT_FALSE(o->handCursor) << o->name;
    }
    EXPECT_TRUE(s.map_bmd->disposed());
    EXPECT_TRUE(s.scene().BMD.empty());
    for (const auto& f : frames) EXPECT_TRUE(f->disposed());
    m.screen = nullptr;  // ended already
}

}  // namespace
}  // namespace wh
