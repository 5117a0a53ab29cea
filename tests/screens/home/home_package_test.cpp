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
        HomeScreen& s = *f.screen;
        EXPECT_LE(s.stage().map_xmin, s.stage().map_xmax);
        EXPECT_LE(s.stage().map_ymin, s.stage().map_ymax);
        EXPECT_EQ(s.stage().map->x, s.barrier->x);
        EXPECT_EQ(s.getChildIndex(s.sky), 0);
        EXPECT_EQ(s.getChildIndex(s.stage().map), 1);
        EXPECT_EQ(s.getChildIndex(s.stage().square), 2);
        EXPECT_EQ(s.getChildByName("map_map"), nullptr);
        f.settle();
        // Home page: its marker at the device screen's top-left corner (within the last
        // fifth-steps' remainder) and its three buttons on the screen.
        const Rect screenRect = s.screenRect();
        EXPECT_TRUE(f.arrivedAt(s.marker_home));
        for (Actor* b : {s.BTN_play, s.BTN_info, s.BTN_home, s.speaker}) {
            EXPECT_TRUE(b->visible) << b->name;
            EXPECT_TRUE(b->getBounds(&s).intersects(screenRect)) << b->name;
        }
    }
}

}  // namespace
}  // namespace wh
