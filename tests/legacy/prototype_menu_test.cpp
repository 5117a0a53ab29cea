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
    const PrototypeMenuScreen& s = *m.screen;
    const PrototypeMenuView v = m.view();
    EXPECT_EQ(s.APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_TRUE(s.ready());
    EXPECT_EQ(v.loadlevel, 12);
    EXPECT_FALSE(v.square->visible);
    EXPECT_EQ(s.getChildIndex(v.map), 0);  // the map at the very bottom, opaque
    EXPECT_FALSE(v.map->bitmapData->transparent());
    EXPECT_EQ(s.getChildByName("map_map"), nullptr);
    // Bounds of the 960 x 640 map on a 480 x 320 screen.
    EXPECT_EQ(v.map_xmax, 0);
    EXPECT_EQ(v.map_ymax, 0);
    EXPECT_EQ(v.map_xmin, -480);
    EXPECT_EQ(v.map_ymin, -320);
    // marker_home at (-248, -168): the step is the truncated twelfth of it.
    EXPECT_EQ(v.xmap, 20);
    EXPECT_EQ(v.ymap, 14);
    for (const MenuActor* o : v.inputObjects()) {
        EXPECT_TRUE(o->takesPresses) << o->name;
        EXPECT_TRUE(o->handCursor) << o->name;
        EXPECT_TRUE(o->onPointer) << o->name;
    }
}

TEST(PrototypeMenu, APanMovesByItsConstantStepAndEndsExactlyOnTheBounds) {
    Menu m;
    const PrototypeMenuView v = m.view();
    const Point marker0{v.marker_play->x, v.marker_play->y};
    const Point barrier0{v.barrier->x, v.barrier->y};
    const MenuActor& dog = *v.scene->reg_mobile.front();
    const double dog0 = dog.x;
    m.frames(1);
    EXPECT_EQ(v.map->x, -240 + 20);
    EXPECT_EQ(v.map->y, -160 + 14);
    EXPECT_EQ(v.marker_play->x - marker0.x, 20);
    EXPECT_EQ(v.barrier->x - barrier0.x, 20);
    EXPECT_EQ(dog.x - dog0, 20 + dog.xstp);
    m.settle();
    EXPECT_EQ(v.map->x, v.map_xmax);
    EXPECT_EQ(v.map->y, v.map_ymax);
    EXPECT_EQ(v.marker_home->x, -8);  // back where the editor put it on the home page
    EXPECT_EQ(v.marker_home->y, -8);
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

// The menu opens on the level page (its home marker stands where the play marker does).
MenuPlan openingOnTheLevelPage() {
    MenuPlan plan;
    plan.homeMarker = plan.playMarker;
    return plan;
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
        Menu m(openingOnTheLevelPage(), c.avail);
        const PrototypeMenuView v = m.view();
        m.settle();
        for (int level = c.avail; level > c.from; --level) {
            m.click(*v.BTN_minus);
            m.frames(1);
        }
        ASSERT_EQ(m.view().loadlevel, c.from);
        for (const auto& frame : c.presses) {
            for (int press : frame) m.click(press > 0 ? *v.BTN_plus : *v.BTN_minus);
            m.frames(1);
        }
        EXPECT_EQ(m.view().loadlevel, c.level) << c.avail << " from " << c.from;
        EXPECT_EQ(Menu::shown(*v.numA), c.level / 10) << c.level;
        EXPECT_EQ(Menu::shown(*v.numB), c.level % 10) << c.level;
        EXPECT_EQ(m.view().step, 0);
    }
}

TEST(PrototypeMenu, SetLevelShowsALeadingZeroAndTheSecondWorldFromLevelFive) {
    struct Case {
        int level, a, b, world;
    };
    for (const Case& c : {Case{1, 0, 1, 0}, Case{4, 0, 4, 0}, Case{5, 0, 5, 1}, Case{7, 0, 7, 1},
                          Case{12, 1, 2, 1}, Case{62, 6, 2, 1}, Case{123, 1, 2, 1}}) {
        Menu m({}, c.level);  // the menu shows the highest level it is handed
        const PrototypeMenuView v = m.view();
        EXPECT_EQ(Menu::shown(*v.numA), c.a) << c.level;
        EXPECT_EQ(Menu::shown(*v.numB), c.b) << c.level;
        EXPECT_EQ(Menu::shown(*v.worlds), c.world) << c.level;
        int shownDigits = 0;
        for (const Bitmap* frame : *v.numB->D) shownDigits += frame->visible;
        EXPECT_EQ(shownDigits, 1) << c.level;
    }
}

TEST(PrototypeMenu, APressPlaysThereAndBackThenTheLastRecordedActionIsPerformedOnce) {
    Menu m;
    const PrototypeMenuView v = m.view();
    m.settle();
    m.quiet();  // every button's first play has run back
    m.sounds.audio.clear();
    m.click(*v.BTN_play);
    EXPECT_EQ(m.view().recNext, "play");
    EXPECT_EQ(m.sounds.played(), std::vector<std::string>{"ButtonHit"});
    m.frames(3);  // 1 -> 2 -> 3 -> 4
    EXPECT_EQ(m.view().xmap, 0);
    m.frames(3);  // 4 -> 3 -> 2 -> 1
    EXPECT_EQ(m.view().xmap, 0);
    m.frames(1);                    // back on its first frame: InitNext
    EXPECT_EQ(m.view().xmap, -80);  // towards marker_play, now at (968, -8)
    EXPECT_EQ(m.view().ymap, 0);
    EXPECT_EQ(m.view().recNext, "");
    EXPECT_EQ(v.BTN_play->playhead, 0);
    EXPECT_EQ(v.BTN_play->visual, v.BTN_play->D->front());
    m.frames(2);
    EXPECT_EQ(v.BTN_play->visual, v.BTN_play->D->front());  // it stands until pressed again

    // On the level page, "load" then "plus" before the press play ends: the plus replaces the
    // load, which is lost.
    m.settle();
    m.quiet();
    m.click(*v.BTN_load);
    m.click(*v.BTN_plus);
    EXPECT_EQ(v.BTN_load->current, 1);  // the load button plays its press again too
    m.quiet();
    EXPECT_EQ(m.screen->APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_EQ(m.view().loadlevel, 12);  // at the highest already: redrawn only
}

TEST(PrototypeMenu, TheButtonsActionsAskTheHostForTheLevelTheMakersPageOrToQuit) {
    struct Case {
        const char* button;
        const char* via;  // the home page's button that leads to its page (none: home)
        LegacyState state;
        bool sounds;  // the logo's press is silent
    };
    for (const Case& c : {Case{"BTN_load", "BTN_play", LegacyState::HOME_LOAD, true},
                          Case{"BTN_logo", "BTN_info", LegacyState::HOME_WEB, false},
                          Case{"BTN_home", nullptr, LegacyState::HOME_EXIT, true}}) {
        Menu m;
        auto named = [&m](const char* name) {
            return dynamic_cast<const MenuActor*>(m.screen->getChildByName(name));
        };
        if (c.via) {
            m.goVia(*named(c.via));
        } else {
            m.settle();
            m.quiet();
        }
        m.sounds.audio.clear();
        m.click(*named(c.button));
        EXPECT_EQ(m.sounds.played().size(), c.sounds ? 1u : 0u) << c.button;
        m.quiet();
        EXPECT_EQ(m.screen->APPSTATE, c.state) << c.button;
        if (c.state == LegacyState::HOME_LOAD) {
            EXPECT_EQ(m.view().game, "ressources/level_12");
        }
    }
}

TEST(PrototypeMenu, AOneFrameButtonIsNeverSteppedSoItsPressIsNeverActedOn) {
    MenuPlan plan = openingOnTheLevelPage();
    plan.buttonFrames = 1;  // the large, medium, back and logo buttons
    Menu m(plan, 3);
    const PrototypeMenuView v = m.view();
    m.settle();
    m.quiet();
    m.click(*v.BTN_load);
    m.quiet();
    EXPECT_EQ(m.screen->APPSTATE, LegacyState::GAME_PLAY);  // never asked to load
    EXPECT_EQ(m.view().recNext, "load");
    // A level step still acts at the next frame.
    m.click(*v.BTN_minus);
    m.frames(1);
    EXPECT_EQ(m.view().loadlevel, 2);
}

TEST(PrototypeMenu, TheSpeakerSwitchesTheMusicFlagAndItsLook) {
    Menu m;
    PrototypeMenuScreen& s = *m.screen;
    const MenuSpeaker& speaker = *m.view().speaker;
    m.settle();  // the speaker on the screen
    m.click(speaker);
    EXPECT_FALSE(m.view().musicON);
    EXPECT_EQ(s.APPSTATE, LegacyState::MUSIC_OFF);
    EXPECT_EQ(speaker.playhead, 0);
    EXPECT_EQ(Menu::shown(speaker), 0);
    s.APPSTATE = LegacyState::GAME_PLAY;  // as its host returns it
    m.frames(3);
    EXPECT_EQ(Menu::shown(speaker), 0);  // shown still, every frame
    m.click(speaker);
    EXPECT_TRUE(m.view().musicON);
    EXPECT_EQ(s.APPSTATE, LegacyState::MUSIC_ON);
    s.APPSTATE = LegacyState::GAME_PLAY;
    m.frames(2);
    EXPECT_EQ(Menu::shown(speaker), 2);  // looping on from where it stood
    // Set up with the music off, the speaker stands on its first frame.
    Menu quiet({}, 12, false);
    EXPECT_EQ(quiet.view().speaker->playhead, 0);
    EXPECT_EQ(Menu::shown(*quiet.view().speaker), 0);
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
    const MenuActor& dog = *m.view().scene->reg_mobile.front();
    m.settle();  // the map stands
    // Every random number 0 draws the step D, which leads into the rim again.
    const Point at{dog.x, dog.y};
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
    const PrototypeMenuView v = m.view();
    std::vector<std::shared_ptr<BitmapData>> frames;
    for (const auto& list : v.scene->BMD) frames.insert(frames.end(), list.begin(), list.end());
    ASSERT_FALSE(frames.empty());
    m.screen->End();
    for (const MenuActor* o : v.inputObjects()) {
        EXPECT_FALSE(o->onPointer) << o->name;
        EXPECT_FALSE(o->takesPresses) << o->name;
        EXPECT_FALSE(o->handCursor) << o->name;
    }
    EXPECT_TRUE(v.map->bitmapData->disposed());
    EXPECT_TRUE(v.scene->BMD.empty());
    for (const auto& f : frames) EXPECT_TRUE(f->disposed());
    m.screen = nullptr;  // ended already
}

}  // namespace
}  // namespace wh
