// The real home package: it loads, holds every named object and sets up at several display
// factors.

#include <gtest/gtest.h>

#include "tests/screens/home/home_fixture.h"

namespace wh {
namespace {

using test::HomeFixture;
using test::recordFor;

TEST(HomePackage, LoadsWithEveryNamedObject) {
    HomeFixture f;
    ASSERT_NE(f.screen, nullptr);
    EXPECT_TRUE(f.screen->missing().empty())
        << "missing: " << ::testing::PrintToString(f.screen->missing());
    EXPECT_NE(f.package->library().createSound("ButtonHit"), nullptr);
    EXPECT_NE(f.package->library().bitmap("Sky"), nullptr);
}

TEST(HomePackage, SetsUpWithTheMapCoveringTheScreenAtEveryAspect) {
    struct Case {
        int w, h;
    };
    // 4:3, the design 3:2, 16:9 at factor 2.25, and the widest supported, 2.2:1.
    for (Case c : {Case{427, 320}, Case{480, 320}, Case{1280, 720}, Case{704, 320}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        HomeFixture f(recordFor(c.w, c.h));
        ASSERT_NE(f.screen, nullptr);
        f.setUp();
        const HomeScreen& s = *f.screen;
        const HomeView v = f.view();
        const MapStage& stage = *v.stage;
        EXPECT_LE(stage.map_xmin, stage.map_xmax);
        EXPECT_LE(stage.map_ymin, stage.map_ymax);
        EXPECT_EQ(stage.map->x, v.barrier->x);
        EXPECT_EQ(s.getChildIndex(v.sky), 0);
        EXPECT_EQ(s.getChildIndex(stage.map), 1);
        EXPECT_EQ(s.getChildIndex(stage.square), 2);
        EXPECT_EQ(s.getChildByName("map_map"), nullptr);
        f.settle();
        // Home page: its marker at the device screen's top-left corner (within the last
        // fifth-steps' remainder) and its three buttons on the screen.
        EXPECT_TRUE(f.arrivedAt(v.marker_home));
        for (const Actor* b : {v.BTN_play, v.BTN_info, v.BTN_home, v.speaker}) {
            EXPECT_TRUE(b->visible) << b->name;
            EXPECT_TRUE(b->getBounds(&s).intersects(v.screenRect)) << b->name;
        }
    }
}

}  // namespace
}  // namespace wh
