// One frame of play on the prototype field, from fields built in code: the scroll against the
// stage centre and its bounds, walls and the slide along them, the wanderers' turn, contacts
// and collections, the win and loss tests, culling and the idle frame.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/legacy/legacy_fixtures.h"

namespace wh {
namespace {

using test::Field;
using test::FieldPlan;

void steer(Field& f, const std::vector<int>& codes) {
    for (int code : codes) f.input.dispatchKeyDown(code);
}

TEST(PrototypeEngine, TheFieldScrollsOnlyOnceTheHeroHasReachedTheCentreInItsDirection) {
    struct Case {
        const char* what;
        Point hero;  // field units, the field not yet scrolled
        std::vector<int> keys;
        Point heroMoves;
        Point mapMoves;
    };
    const std::vector<Case> cases = {
        {"right, left of the centre: the hero walks", {400, 320}, {keys::Right}, {8, 0}, {0, 0}},
        {"right, at the centre: the field scrolls", {480, 320}, {keys::Right}, {0, 0}, {-8, 0}},
        {"right, right of the centre", {560, 320}, {keys::Right}, {0, 0}, {-8, 0}},
        {"left, right of the centre: the hero walks", {560, 320}, {keys::Left}, {-8, 0}, {0, 0}},
        {"up, below the centre: the hero walks", {480, 400}, {keys::Up}, {0, -8}, {0, 0}},
        {"down and right at the centre", {480, 320}, {keys::Down, keys::Right}, {0, 0}, {-8, -8}},
    };
    for (const Case& c : cases) {
        FieldPlan plan;
        plan.hero = c.hero;
        Field f(plan);
        const PrototypeLevelView v = f.view();
        const Point hero0{v.hero->x, v.hero->y};
        const Point map0 = f.mapAt();
        steer(f, c.keys);
        f.frames(1);
        EXPECT_EQ(v.hero->x - hero0.x, c.heroMoves.x) << c.what;
        EXPECT_EQ(v.hero->y - hero0.y, c.heroMoves.y) << c.what;
        EXPECT_EQ(f.mapAt().x - map0.x, c.mapMoves.x) << c.what;
        EXPECT_EQ(f.mapAt().y - map0.y, c.mapMoves.y) << c.what;
        // The walls follow the picture.
        EXPECT_EQ(v.barrier->x, f.mapAt().x) << c.what;
        EXPECT_EQ(v.barrier->y, f.mapAt().y) << c.what;
    }
}

TEST(PrototypeEngine, AtAScrollBoundThePictureSnapsOnItAndTheHeroWalksOn) {
    // A drag at 23 degrees steers 7 units right (and 3 down) a frame, so the picture, which can
    // scroll 240 units to the left from where it starts, comes to its bound between two steps.
    Field f(FieldPlan{}, ControlMode::touch);
    const PrototypeLevelView v = f.view();
    EXPECT_EQ(v.map_xmax, 0);
    EXPECT_EQ(v.map_xmin, -480);  // -(960 - 480 - 0)
    EXPECT_EQ(v.map_ymin, -320);
    f.input.dispatchTouch(TouchPhase::Begin, 1, 100, 100);
    f.input.dispatchTouch(TouchPhase::Move, 1, 100 + 921, 100 + 391);
    ASSERT_EQ(f.view().KEY.xstp, 7);
    for (int i = 0; i < 40 && f.mapAt().x - 7 > -480; ++i) f.frames(1);
    const double left = f.mapAt().x + 480;  // what the picture can still scroll
    ASSERT_GT(left, 0);
    ASSERT_LT(left, 7);
    const double hero0 = v.hero->x;
    f.frames(1);
    EXPECT_EQ(f.mapAt().x, -480);
    EXPECT_EQ(f.view().xmap, 0);
    // The scrolled actors moved with the walls (what was left); the hero's own step was not
    // cancelled.
    EXPECT_EQ(v.hero->x - hero0, 7 - left);
    f.frames(1);
    EXPECT_EQ(f.mapAt().x, -480);
    EXPECT_EQ(v.hero->x - hero0, 7 - left + 7);
}

TEST(PrototypeEngine, ThePictureIsShownAtTheDeviceFactorWhereTheWallsAre) {
    // On a 1080 x 720 screen (factor 2.25) the walls are 2160 x 1440 units: so is the picture,
    // drawn once at the factor, with its top-left corner on theirs.
    Field f(FieldPlan{}, ControlMode::keys, true, 2.25);
    const PrototypeLevelView v = f.view();
    const Rect walls = v.barrier->getBounds(f.screen);
    EXPECT_EQ(walls.width, 2160);
    EXPECT_EQ(v.mapBitmap->bitmapData->width(), 2160);
    EXPECT_EQ(v.mapBitmap->bitmapData->height(), 1440);
    EXPECT_EQ(v.mapBitmap->x, v.barrier->x);
    EXPECT_EQ(v.mapBitmap->y, v.barrier->y);
    EXPECT_EQ(v.barrier->x, -840);  // (480 - 2160) / 2
    EXPECT_EQ(v.square->x, -300);   // (480 - 1080) / 2
    EXPECT_EQ(v.map_xmax, -300);
    EXPECT_EQ(v.map_xmin, -1380);  // -(2160 - 1080 - (-300))
    EXPECT_EQ(v.map_ymin, -920);
    EXPECT_EQ(v.hero->mob, 18);  // 8 x 2.25 = 18
    EXPECT_EQ(f.screen->getChildIndex(v.mapBitmap), 0);
}

TEST(PrototypeEngine, SteeredDiagonallyIntoAWallTheHeroSlidesAlongIt) {
    FieldPlan plan;
    plan.hero = {400, 240};
    plan.walls = {{405, 100, 55, 400}};  // just right of the hero
    Field f(plan);
    const ProtoHero& hero = *f.view().hero;
    const Point hero0{hero.x, hero.y};
    steer(f, {keys::Right, keys::Down});
    f.frames(2);
    EXPECT_EQ(hero.x, hero0.x);
    EXPECT_EQ(hero.y, hero0.y + 16);
    EXPECT_EQ(hero.xstp, 0);
    // Steered straight into it the hero stands, and its walking frames go on playing.
    f.input.dispatchKeyUp(keys::Down);
    const int current = hero.current;
    f.frames(1);
    EXPECT_EQ(hero.x, hero0.x);
    EXPECT_EQ(hero.y, hero0.y + 16);
    EXPECT_NE(hero.current, current);
}

TEST(PrototypeEngine, AtAWallsCornerWhereEachAxisAloneIsFreeTheHeroStepsDiagonallyIn) {
    // The wall's corner lies one unit right of and below the hero: the step right alone and the
    // step down alone stay outside it, the diagonal step ends inside. Each axis is tested from
    // the hero's present place, so both steps are taken.
    FieldPlan plan;
    plan.hero = {400, 240};
    plan.walls = {{403, 243, 60, 60}};
    Field f(plan);
    const ProtoHero& hero = *f.view().hero;
    const Point hero0{hero.x, hero.y};
    steer(f, {keys::Right, keys::Down});
    f.frames(1);
    EXPECT_EQ(hero.xstp, 8);
    EXPECT_EQ(hero.ystp, 8);
    EXPECT_EQ(hero.x, hero0.x + 8);
    EXPECT_EQ(hero.y, hero0.y + 8);
}

TEST(PrototypeEngine, AWandererAboutToStepIntoAWallTakesTheFirstFreeStepFromARandomOne) {
    // A sheep at (200, 300) with a wall below it (its start step D leads into it), a wall to its
    // right and one to its left: the steps are tried from the drawn one on, wrapping round.
    struct Case {
        double draw;  // the random number of the turn: start index floor(r * 8)
        int x, y;     // the step taken
        bool mirrored;
    };
    // The shuffle keeps D U R L UL DR DL UR (every pick 0).
    for (const Case& c : {Case{0.0, 0, -6, false},     // D blocked, U free
                          Case{2.5 / 8, 6, -6, true},  // R, L, UL, DR, DL blocked, UR free
                          Case{7.5 / 8, 6, -6, true}}) {
        FieldPlan plan;
        plan.sheep = {{200, 300}};
        plan.walls = {{150, 303, 100, 40}, {203, 297, 40, 6}, {150, 250, 47, 53}};
        Field f(plan, ControlMode::keys, false);
        f.setUp();
        f.random.feed(c.draw);
        f.pressStart();
        const ProtoSheep* sheep = f.actors<ProtoSheep>().front();
        ASSERT_EQ(sheep->ystp, 6);
        const Point at{sheep->x, sheep->y};
        f.frames(1);
        EXPECT_EQ(sheep->xstp, c.x) << c.draw;
        EXPECT_EQ(sheep->ystp, c.y) << c.draw;
        EXPECT_EQ(sheep->x, at.x + c.x) << c.draw;
        EXPECT_EQ(sheep->y, at.y + c.y) << c.draw;
        EXPECT_EQ(sheep->scaleX < 0, c.mirrored) << c.draw;
        EXPECT_EQ(sheep->zstp, sheep->DL) << c.draw;  // one list for every direction
    }
}

TEST(PrototypeEngine, AWandererBoxedInOnAllSidesKeepsItsStepAndWalksIntoTheWall) {
    FieldPlan plan;
    plan.sheep = {{200, 300}};
    // A pocket 6 units wide: every point a step of 6 away lies in a wall.
    plan.walls = {{160, 260, 37, 80}, {203, 260, 37, 80}, {197, 260, 6, 37}, {197, 303, 6, 37}};
    Field f(plan);
    const ProtoSheep* sheep = f.actors<ProtoSheep>().front();
    const Point at{sheep->x, sheep->y};
    f.frames(1);
    EXPECT_EQ(sheep->xstp, 0);
    EXPECT_EQ(sheep->ystp, 6);
    EXPECT_EQ(sheep->y, at.y + 6);
}

TEST(PrototypeEngine, CollectionsInOneFrameAreAllRemovedBeforeTheTestsWhichTheyCannotSkip) {
    struct Case {
        const char* what;
        int sheepPlaced, coinsPlaced;
        int sheepTouched, coinsTouched;
        bool panel;
        PanelChoice choice;
    };
    const std::vector<Case> cases = {
        {"two sheep at once: 9 to 7", 9, 11, 2, 0, true, PanelChoice::win},
        {"one sheep: 9 to 8", 9, 11, 1, 0, true, PanelChoice::win},
        {"two coins at once: 11 to 9", 9, 11, 0, 2, true, PanelChoice::loose},
        {"a sheep and a coin at once: the win", 9, 11, 1, 1, true, PanelChoice::win},
        {"with 8 sheep placed the field is never won", 8, 14, 1, 0, false, PanelChoice::win},
        {"12 coins: one taken leaves 11", 12, 12, 0, 1, false, PanelChoice::loose},
    };
    for (const Case& c : cases) {
        FieldPlan plan;
        plan.hero = {480, 320};
        // The touched ones stand on the hero, the others far from it.
        for (int i = 0; i < c.sheepPlaced; ++i)
            plan.sheep.push_back(i < c.sheepTouched ? Point{480, 320} : Point{100.0 + 60 * i, 100});
        for (int i = 0; i < c.coinsPlaced; ++i)
            plan.coins.push_back(i < c.coinsTouched ? Point{480, 320} : Point{100.0 + 60 * i, 560});
        Field f(plan);
        EXPECT_EQ(f.view().sheep, c.sheepPlaced);
        EXPECT_EQ(f.view().hearts, c.coinsPlaced);
        f.frames(1);  // the contacts
        for (const ProtoSheep* s : f.actors<ProtoSheep>()) EXPECT_EQ(s->busy, s->player == "pA");
        f.frames(2);  // the contact plays (3 frames) end: hidden, counted out, removed
        const PrototypeLevelView v = f.view();
        EXPECT_EQ(v.sheep, c.sheepPlaced - c.sheepTouched) << c.what;
        EXPECT_EQ(v.hearts, c.coinsPlaced - c.coinsTouched) << c.what;
        EXPECT_EQ(int(f.actors<ProtoSheep>().size()), c.sheepPlaced - c.sheepTouched) << c.what;
        EXPECT_EQ(int(f.actors<ProtoCoin>().size()), c.coinsPlaced - c.coinsTouched) << c.what;
        EXPECT_EQ(v.scr_multi->visible, c.panel) << c.what;
        if (c.panel) {
            EXPECT_EQ(v.scr_multi->choice, c.choice) << c.what;
            EXPECT_EQ(f.screen->APPSTATE, LegacyState::PAUSED) << c.what;
            EXPECT_TRUE(v.SCREENSTATE) << c.what;
        }
        std::vector<std::string> heard = f.sounds.played();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "SheepBlah"), c.sheepTouched) << c.what;
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "CoinFlip"), c.coinsTouched) << c.what;
    }
}

TEST(PrototypeEngine, AWolfBarksStandsThroughItsPlayThereAndBackThenWandersOnAtNoCost) {
    FieldPlan plan;
    plan.wolves = {{480, 320}};
    Field f(plan);
    const ProtoWolf* wolf = f.actors<ProtoWolf>().front();
    const auto& mobile = f.view().scene->reg_mobile;
    f.frames(1);
    EXPECT_TRUE(wolf->busy);
    EXPECT_EQ(wolf->player, "pR");
    EXPECT_EQ(std::count(mobile.begin(), mobile.end(), wolf), 0);
    const Point at{wolf->x, wolf->y};
    f.frames(3);  // 2 -> 3 -> 2 -> 1: still touched, but not hit again
    EXPECT_EQ(wolf->x, at.x);
    EXPECT_EQ(wolf->y, at.y);
    EXPECT_TRUE(wolf->busy);
    EXPECT_EQ(f.sounds.played(), std::vector<std::string>{"WolfBark"});
    f.frames(1);  // run back to its first frame: released
    EXPECT_FALSE(wolf->busy);
    EXPECT_EQ(wolf->player, "rR");
    EXPECT_EQ(std::count(mobile.begin(), mobile.end(), wolf), 1);
    EXPECT_FALSE(f.view().scr_multi->visible);
    EXPECT_EQ(f.screen->APPSTATE, LegacyState::GAME_PLAY);
}

TEST(PrototypeEngine, AnActorCulledOffTheScreenIsNeitherTouchedNorAnimatedButStillWanders) {
    FieldPlan plan;
    plan.sheep = {{880, 560}};  // off the 480 x 320 screen
    Field f(plan);
    const ProtoSheep* sheep = f.actors<ProtoSheep>().front();
    f.frames(1);
    ASSERT_FALSE(sheep->visible);
    // The hero jumps onto it.
    f.screen->forTestPlaceHero(sheep->x, sheep->y);
    const int current = sheep->current;
    const double y = sheep->y;
    f.frames(1);
    EXPECT_FALSE(sheep->busy);
    EXPECT_EQ(sheep->current, current);
    EXPECT_EQ(sheep->y, y + 6);
}

TEST(PrototypeEngine, StandingTheHeroShowsOneFrameOfItsLastList) {
    struct Case {
        int frames;
        bool runningBack;  // it stops while its list plays backwards
        int shown;
    };
    for (const Case& c : {Case{6, false, 5}, Case{6, true, 3}, Case{5, false, 3}}) {
        FieldPlan plan;
        plan.heroFrames = c.frames;
        Field f(plan);
        const ProtoHero& hero = *f.view().hero;
        if (c.runningBack) {
            // Walking, the hero plays its list there and back; it stops on the way back, on
            // an earlier frame than the one it stands on.
            f.input.dispatchKeyDown(keys::Right);
            for (int i = 0; i < 20 && !(hero.playhead == -1 && hero.current == 3); ++i) f.frames(1);
            ASSERT_EQ(hero.playhead, -1);
            ASSERT_EQ(hero.current, 3);
            f.input.dispatchKeyUp(keys::Right);
        }
        f.frames(1);
        ASSERT_NE(hero.visual, nullptr);
        EXPECT_EQ(hero.visual, (*hero.zstp)[c.shown]) << c.frames << " " << c.runningBack;
    }
}

TEST(PrototypeEngine, TheActionButtonPlaysItsPressOnlyAndEndsOnItsLastFrame) {
    Field f(FieldPlan{}, ControlMode::touch);
    const ProtoAction* action = f.view().action;
    ASSERT_TRUE(action->visible);
    f.frames(6);
    EXPECT_EQ(action->playhead, 0);
    EXPECT_EQ(action->visual, action->D->back());
    f.press(*action);
    EXPECT_EQ(action->current, 1);
    EXPECT_EQ(action->playhead, 1);
    EXPECT_TRUE(f.trace.contains("hello"));
    f.frames(1);
    EXPECT_EQ(action->visual, (*action->D)[1]);
}

}  // namespace
}  // namespace wh
