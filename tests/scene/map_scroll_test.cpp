#include "scene/map_scroll.h"

#include <gtest/gtest.h>

#include "runtime/display/container.h"

namespace wh {
namespace {

// The map may stand with its corner from -400 to 0 across and from -300 to 0 down.
const MapBounds kBounds{.xmin = -400, .xmax = 0, .ymin = -300, .ymax = 0};

TEST(MapScroll, StepsInsideTheBoundsMoveTheMapAndStepsThatReachABoundStopOnIt) {
    struct Case {
        const char* what;
        double x, y;       // the map before
        int xstep, ystep;  // the step asked for
        double newX, newY;
        int keptX, keptY;  // the step left after clamping
    };
    const Case cases[] = {
        {"inside", -200, -100, -5, 7, -205, -93, -5, 7},
        {"no step", -200, -100, 0, 0, -200, -100, 0, 0},
        {"just short of the bounds", -395, -5, -4, 4, -399, -1, -4, 4},
        {"onto the low bounds", -395, -295, -5, -5, -400, -300, 0, 0},
        {"past the high bounds", -3, -2, 10, 10, 0, 0, 0, 0},
        {"one axis clamped, the other moves", -398, -100, -5, 6, -400, -94, 0, 6},
        {"standing on a bound is clamped again", 0, -300, 0, 0, 0, -300, 0, 0},
        {"from outside, back onto the nearer bound", 50, -350, -10, 10, 0, -300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Container map;
        map.x = c.x;
        map.y = c.y;
        int xstep = c.xstep;
        int ystep = c.ystep;
        scrollMap(map, xstep, ystep, kBounds);
        EXPECT_EQ(map.x, c.newX);
        EXPECT_EQ(map.y, c.newY);
        EXPECT_EQ(xstep, c.keptX);
        EXPECT_EQ(ystep, c.keptY);
    }
}

}  // namespace
}  // namespace wh
