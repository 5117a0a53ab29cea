/*
 * Checks how design positions are turned into positions on a scaled screen. An object moves away
 * from or towards a fixed centre by the factor and lands on whole units, while its own scale stays
 * 1 because its frames are already drawn at that size. For an actor the same call also scales its
 * speed and its hit areas. A separate function scales position and scale together about the
 * parent's origin, without rounding.
 */
#include "scene/placement.h"

#include <gtest/gtest.h>

#include "tests/scene/scene_fakes.h"

namespace wh {
namespace {

struct PlaceCase {
    double scales;
    double x, y;
    double newX, newY;
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, MovesAboutTheCentreRoundingHalvesUpward) {
    const PlaceCase& c = GetParam();
    Container object;
    object.x = c.x;
    object.y = c.y;
    // Each axis is centre + (position - centre) * factor, then rounded: 240 + (40 - 240) * 1.5 =
    // -60 and 160 + (300 - 160) * 1.5 = 370.
    placeAroundPoint(object, 240, 160, c.scales);
    EXPECT_EQ(object.x, c.newX);
    EXPECT_EQ(object.y, c.newY);
    EXPECT_EQ(object.scaleX, 1.0);  // frames are drawn at the factor; the object keeps scale 1
    EXPECT_EQ(object.scaleY, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Placement,
    ::testing::Values(PlaceCase{1.5, 40, 300, -60, 370},
                      PlaceCase{1.5, 101, 160, 32, 160},     // 31.5 rounds up
                      PlaceCase{1.5, -61, 160, -211, 160},   // -211.5 rounds toward +infinity
                      PlaceCase{1.5, 240, 160, 240, 160},    // the centre stays
                      PlaceCase{1.0, 10.5, -10.5, 11, -10},  // at factor 1 only rounded
                      PlaceCase{2.25, 0, 0, -300, -200}, PlaceCase{0.75, 100, 100, 135, 115}));

// Rounding up keeps a slow actor moving: 1 at 0.75 stays 1, while 0 stays 0. Whole products such
// as 4 * 2.25 = 9 are not raised.
TEST(Placement, SpeedsBecomeTheWholeNumberAtOrAboveTheScaledSpeed) {
    struct Speed {
        int mob;
        double scales;
        int placed;
    };
    for (const Speed& s : std::vector<Speed>{{5, 1.5, 8},
                                             {3, 1.5, 5},
                                             {2, 1.5, 3},
                                             {1, 0.75, 1},
                                             {0, 1.5, 0},
                                             {4, 2.25, 9},
                                             {10, 0.3, 3},
                                             {6, 1.0, 6}}) {
        FormSpec form;
        form.mob = s.mob;
        // A new actor for each case, since placing overwrites mob and a second call would scale it
        // again.
        Actor actor("Wolf_", form);
        placeAroundPoint(actor, 240, 160, s.scales);
        EXPECT_EQ(actor.mob, s.placed) << s.mob << " at " << s.scales;
    }
}

TEST(Placement, HitAreasAreScaledAboutTheActorAndHidden) {
    auto actor = test::makeTestActor("Bomb_", FormSpec{}, true);
    auto blast = std::make_unique<test::Box>(Rect{-20, -20, 40, 40});
    blast->name = "barrier2";
    blast->x = 4;
    blast->y = -2;
    actor->addChild(std::move(blast));
    actor->barrier()->x = 2;
    actor->x = 100;
    placeAroundPoint(*actor, 240, 160, 2.0);
    // Hit areas are not redrawn at the factor as frames are, so they must carry the scale
    // themselves. Their offsets from the actor double too: 2 to 4, 4 to 8, -2 to -4.
    for (DisplayObject* area : {actor->barrier(), actor->barrier2()}) {
        EXPECT_FALSE(area->visible);
        EXPECT_EQ(area->scaleX, 2.0);
        EXPECT_EQ(area->scaleY, 2.0);
    }
    EXPECT_EQ(actor->barrier()->x, 4.0);
    EXPECT_EQ(actor->barrier2()->x, 8.0);
    EXPECT_EQ(actor->barrier2()->y, -4.0);
    EXPECT_EQ(actor->x, -40.0);
    EXPECT_EQ(actor->scaleX, 1.0);
}

TEST(Placement, ScaleAroundPointScalesPositionAndScaleWithoutRounding) {
    Container object;
    object.x = 3;
    object.y = -5;
    // A mirrored object must stay mirrored, so the factor multiplies the scale and does not
    // replace it.
    object.scaleX = -1;
    scaleAroundPoint(object, 1.5);
    EXPECT_EQ(object.x, 4.5);
    EXPECT_EQ(object.y, -7.5);
    EXPECT_EQ(object.scaleX, -1.5);
    EXPECT_EQ(object.scaleY, 1.5);
}

}  // namespace
}  // namespace wh
