// The map camera and the wanderers with the real package.

#include <gtest/gtest.h>

#include "tests/screens/home/home_fixture.h"

namespace wh {
namespace {

using test::HomeFixture;
using test::recordFor;

TEST(HomeCamera, FirstPanBringsTheHomePageToTheCornerClampedAtTheMapsEdges) {
    HomeFixture f;  // 480 x 320: the home page is the map's top-left corner
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    const HomeView v = f.view();
    const MapStage& stage = *v.stage;
    // The map first shows centred on the design stage.
    EXPECT_EQ(stage.map->x, -480);
    EXPECT_EQ(stage.map->y, -160);
    EXPECT_EQ(v._isMoving, v.marker_home);
    const DisplayObject* tree = nullptr;
    for (const Actor* a : v.scene->reg_) {
        if (a->prefix == "Tree1_") tree = a;
    }
    ASSERT_NE(tree, nullptr);
    const Point treeBefore{tree->x, tree->y};
    const Point mapBefore{stage.map->x, stage.map->y};
    int frames = 0;
    while (f.view()._isMoving && frames < 100) {
        f.frame();
        ++frames;
        // Never past the bounds; everything on the map follows it.
        EXPECT_GE(stage.map->x, stage.map_xmin);
        EXPECT_LE(stage.map->x, stage.map_xmax);
        EXPECT_GE(stage.map->y, stage.map_ymin);
        EXPECT_LE(stage.map->y, stage.map_ymax);
        EXPECT_EQ(v.barrier->x, stage.map->x);
        EXPECT_EQ(v.barrier->y, stage.map->y);
        EXPECT_EQ(tree->x - treeBefore.x, stage.map->x - mapBefore.x);
        EXPECT_EQ(tree->y - treeBefore.y, stage.map->y - mapBefore.y);
    }
    EXPECT_LT(frames, 100);
    EXPECT_EQ(stage.map->x, stage.map_xmax);
    EXPECT_EQ(stage.map->y, stage.map_ymax);
    // The home page's marker lies 8 units beyond the map's corner: the bounds stopped the pan.
    EXPECT_EQ(v.marker_home->x, -8);
    EXPECT_EQ(v.marker_home->y, -8);
}

TEST(HomeCamera, AClampedAxisStopsAtOnceAndThePanEndsWhenTheOtherStops) {
    HomeFixture f;
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    const HomeView v = f.view();
    const MapStage& stage = *v.stage;
    f.settle();
    // The level page lies beside the home page: y is held at its bound all the way.
    f.click(v.BTN_play);
    ASSERT_EQ(f.view()._isMoving, v.marker_play);
    int frames = 0;
    while (f.view()._isMoving && frames < 100) {
        f.frame();
        ++frames;
        EXPECT_EQ(stage.ymap, 0);
        EXPECT_EQ(stage.map->y, stage.map_ymax);
    }
    // The pan ends on the first frame in which less than 5 units remain on x.
    EXPECT_GT(frames, 5);
    EXPECT_LT(std::abs(v.marker_play->x - v.screenRect.x), 5);
    EXPECT_EQ(stage.xmap, 0);
}

TEST(HomeCamera, ATargetUnderFiveUnitsAwayArrivesOnTheFirstFrameWithItsPendingState) {
    HomeFixture f(recordFor(1280, 720));
    ASSERT_NE(f.screen, nullptr);
    f.setUp();
    const HomeView v = f.view();
    f.settle();
    f.click(v.BTN_play);
    f.settle();
    ASSERT_EQ(f.screen->APPSTATE, AppState::GAME_PLAY);
    const Point book{v.marker_book->x, v.marker_book->y};
    // The level page's marker is now under 5 units from the corner.
    ASSERT_LT(std::abs(v.marker_play->x - v.screenRect.x), 5);
    f.screen->forTestPanTo(v.marker_play, AppState::HOME_WEB);
    f.frame();
    EXPECT_EQ(f.view()._isMoving, nullptr);
    EXPECT_FALSE(f.view()._isNext.has_value());
    EXPECT_EQ(f.screen->APPSTATE, AppState::HOME_WEB);
    ASSERT_TRUE(f.record.view.has_value());
    EXPECT_EQ(f.record.view->x, book.x);
    EXPECT_EQ(f.record.view->y, book.y);
}

TEST(HomeCamera, BoundsKeepTheMapOverTheWholeScreenOnEveryPage) {
    for (auto [w, h] : {std::pair{427, 320}, std::pair{704, 320}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        HomeFixture f(recordFor(w, h));
        ASSERT_NE(f.screen, nullptr);
        f.setUp();
        const HomeView v = f.view();
        const Rect screen = v.screenRect;
        // Every page in turn, each brought in by the button that leads to it.
        const struct {
            const Actor* button;  // none: the first pan, to the home page
            const DisplayObject* marker;
        } pages[] = {{nullptr, v.marker_home},      {v.BTN_play, v.marker_play},
                     {v.BTN_book, v.marker_score},  {v.BTN_return, v.marker_play},
                     {v.BTN_back_1, v.marker_home}, {v.BTN_info, v.marker_info},
                     {v.BTN_back_3, v.marker_home}};
        for (const auto& page : pages) {
            SCOPED_TRACE(page.marker->name);
            if (page.button) f.click(page.button);
            EXPECT_EQ(f.view()._isMoving, page.marker);
            f.settle();
            const Rect map = v.stage->map->getBounds(f.screen.get());
            EXPECT_LE(map.x, screen.x);
            EXPECT_LE(map.y, screen.y);
            EXPECT_GE(map.x + map.width, screen.x + screen.width - 1);
            EXPECT_GE(map.y + map.height, screen.y + screen.height - 1);
        }
    }
}

struct Settled : HomeFixture {
    Settled() {
        if (!screen) return;
        setUp();
        settle();
    }
    Actor* firstWanderer(const char* prefix) {
        for (Actor* a : view().scene->reg_mobile) {
            if (a->prefix == prefix) return a;
        }
        return nullptr;
    }
};

TEST(HomeWanderers, OnlyTheWanderersAreMobileAndTheDynamicOnesAnimate) {
    Settled f;
    ASSERT_NE(f.screen, nullptr);
    const HomeView v = f.view();
    const Scene& sc = *v.scene;
    int dogs = 0, sheep = 0, clouds = 0;
    for (const Actor* a : sc.reg_mobile) {
        dogs += a->prefix == "Hound_";
        sheep += a->prefix == "Sheep_";
        clouds += a->prefix == "Cloud_";
    }
    EXPECT_EQ(dogs, 1);
    EXPECT_GE(sheep, 2);
    EXPECT_GE(clouds, 1);
    EXPECT_EQ(sc.reg_mobile.size(), static_cast<size_t>(dogs + sheep + clouds));
    // Every actor rides on the map: buttons, strips and the speaker are in `reg_` too.
    for (const Actor* a : {v.BTN_play, v.numA, v.speaker}) {
        EXPECT_NE(std::find(sc.reg_.begin(), sc.reg_.end(), a), sc.reg_.end()) << a->name;
    }
}

TEST(HomeWanderers, InsideTheBarrierTheyTurnOrStandOutsideTheyKeepTheirStep) {
    Settled f;
    ASSERT_NE(f.screen, nullptr);
    const MapStage& stage = *f.view().stage;
    Actor* sheep = f.firstWanderer("Sheep_");
    ASSERT_NE(sheep, nullptr);
    // Deep inside the home page's button area every step leads inside: it stands still.
    sheep->x = stage.map->x + 215;
    sheep->y = stage.map->y + 220;
    sheep->xstp = 1;
    sheep->ystp = 1;
    f.frame();
    EXPECT_EQ(sheep->x, stage.map->x + 215);
    EXPECT_EQ(sheep->y, stage.map->y + 220);
    EXPECT_EQ(sheep->xstp, 0);
    EXPECT_EQ(sheep->ystp, 0);
    // On the open meadow it keeps whatever step it has.
    sheep->x = stage.map->x + 560;
    sheep->y = stage.map->y + 250;
    sheep->xstp = -1;
    sheep->ystp = 0;
    f.frame();
    EXPECT_EQ(sheep->x, stage.map->x + 559);
    EXPECT_EQ(sheep->xstp, -1);
    // Just inside the button area's right edge a step that leads out is taken at once, and a
    // change of facing mirrors the sheep.
    sheep->x = stage.map->x + 349;
    sheep->y = stage.map->y + 220;
    sheep->direct.assign(8, DirectionStep{2, 0, Facing::R});
    sheep->qstp = Facing::L;
    const double scaleBefore = sheep->scaleX;
    f.frame();
    EXPECT_EQ(sheep->x, stage.map->x + 351);
    EXPECT_EQ(sheep->xstp, 2);
    EXPECT_EQ(sheep->ystp, 0);
    EXPECT_EQ(sheep->qstp, Facing::R);
    EXPECT_EQ(sheep->scaleX, -scaleBefore);
}

TEST(HomeWanderers, StayOnTheMapForAMinuteOfFrames) {
    Settled f;
    ASSERT_NE(f.screen, nullptr);
    const HomeView v = f.view();
    std::vector<Point> start;
    for (const Actor* a : v.scene->reg_mobile) start.push_back({a->x, a->y});
    const Rect map = v.stage->map->getBounds(f.screen.get());
    for (int i = 0; i < 32 * 60; ++i) {
        f.frame();
        for (const Actor* a : v.scene->reg_mobile) {
            ASSERT_GE(a->x, map.x) << a->prefix << " frame " << i;
            ASSERT_LE(a->x, map.x + map.width) << a->prefix << " frame " << i;
            ASSERT_GE(a->y, map.y) << a->prefix << " frame " << i;
            ASSERT_LE(a->y, map.y + map.height) << a->prefix << " frame " << i;
        }
    }
    int moved = 0;
    for (size_t i = 0; i < start.size(); ++i) {
        const Actor* a = v.scene->reg_mobile[i];
        moved += a->x != start[i].x || a->y != start[i].y;
    }
    EXPECT_GT(moved, 0);
}

}  // namespace
}  // namespace wh
