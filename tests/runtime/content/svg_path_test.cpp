// Path data: every command, relative and absolute, implicit repeats, compact numbers, arcs.

#include "runtime/content/svg_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace wh::svg {
namespace {

// A compact text form of a path: "M x,y", "L x,y", "C x1,y1 x2,y2 x,y", "Z", numbers rounded to
// 3 decimals.
std::string describe(const Path& path) {
    auto num = [](double v) {
        double r = std::floor(v * 1000 + 0.5) / 1000;
        if (r == 0) r = 0;  // no "-0"
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", r);
        return std::string(buf);
    };
    auto pt = [&](const Point& p) { return num(p.x) + "," + num(p.y); };
    std::string out;
    for (const PathCommand& c : path.commands) {
        if (!out.empty()) out += " ";
        switch (c.op) {
            case PathCommand::Op::MoveTo:
                out += "M " + pt(c.p[0]);
                break;
            case PathCommand::Op::LineTo:
                out += "L " + pt(c.p[0]);
                break;
            case PathCommand::Op::CubicTo:
                out += "C " + pt(c.p[0]) + " " + pt(c.p[1]) + " " + pt(c.p[2]);
                break;
            case PathCommand::Op::Close:
                out += "Z";
                break;
        }
    }
    return out;
}

Point endOf(const Path& path) {
    const PathCommand& c = path.commands.back();
    return c.op == PathCommand::Op::CubicTo ? c.p[2] : c.p[0];
}

TEST(SvgPathTest, CommandsGiveTheExpectedPoints) {
    struct Case {
        const char* data;
        const char* expected;
    };
    const Case cases[] = {
        {"M10 20 L30 40", "M 10,20 L 30,40"},
        {"m10 20 l5 5 5 5", "M 10,20 L 15,25 L 20,30"},
        {"M0,0 10,0 10,10z", "M 0,0 L 10,0 L 10,10 Z"},
        {"M0 0 H10 V10 h-5 v-5", "M 0,0 L 10,0 L 10,10 L 5,10 L 5,5"},
        {"M1.5.5", "M 1.5,0.5"},
        {"M1e1-2e-1", "M 10,-0.2"},
        {"M-1-2-3-4", "M -1,-2 L -3,-4"},
        {"M+.5,.25e1", "M 0.5,2.5"},
        {"M0 0C1 2 3 4 5 6S9 10 11 12", "M 0,0 C 1,2 3,4 5,6 C 7,8 9,10 11,12"},
        {"M0 0c1 2 3 4 5 6s4 4 6 6", "M 0,0 C 1,2 3,4 5,6 C 7,8 9,10 11,12"},
        // S after a non-curve: the first control point is the current point.
        {"M0 0L5 5S9 10 11 12", "M 0,0 L 5,5 C 5,5 9,10 11,12"},
        {"M0 0Q3 3 6 0T12 0", "M 0,0 C 2,2 4,2 6,0 C 8,-2 10,-2 12,0"},
        {"M0 0q3 3 6 0t6 0", "M 0,0 C 2,2 4,2 6,0 C 8,-2 10,-2 12,0"},
        // T after a non-quadratic: a straight segment.
        {"M0 0L3 0T6 0", "M 0,0 L 3,0 C 3,0 4,0 6,0"},
        // After a close, drawing resumes from the subpath's start; relative moves count from it.
        {"M0 0 L10 0 Z L5 5", "M 0,0 L 10,0 Z M 0,0 L 5,5"},
        {"M2 2 l10 0 z m5 5 l1 1", "M 2,2 L 12,2 Z M 7,7 L 8,8"},
        {"M0 0 L1 1 ZM5 5", "M 0,0 L 1,1 Z M 5,5"},
        {"", ""},
        {"  \n ", ""},
        // Zero radius: a line. Same end points: nothing.
        {"M0 0 A0 5 0 0 1 10 0", "M 0,0 L 10,0"},
        {"M0 0 A5 5 0 0 1 0 0", "M 0,0"},
    };
    for (const Case& c : cases) {
        Path path;
        std::string error;
        ASSERT_TRUE(parsePathData(c.data, path, error)) << c.data << ": " << error;
        EXPECT_EQ(describe(path), c.expected) << c.data;
    }
}

TEST(SvgPathTest, ArcsEndWhereTheyShouldAndBulgeTheRightWay) {
    struct Case {
        const char* data;
        Point end;
        size_t segments;  // cubics
        Point firstSegmentEnd;
    };
    const Case cases[] = {
        // Half circle centred on (10, 0), sweeping through the top (y down: sweep 1 turns
        // from +x toward +y, so from 180 to 360 degrees).
        {"M0 0 A10 10 0 0 1 20 0", {20, 0}, 2, {10, -10}},
        {"M0 0 A10 10 0 0 0 20 0", {20, 0}, 2, {10, 10}},
        // Radii too small are scaled up to just reach.
        {"M0 0 A1 1 0 0 1 20 0", {20, 0}, 2, {10, -10}},
        // Compact flags: "0120 0" is flags 0 and 1, then 20 0.
        {"M0 0a10 10 0 0120 0", {20, 0}, 2, {10, -10}},
        // Three quarters of a circle around (0, 10), from (0, 0) to (10, 10) the long way.
        {"M0 0 A10 10 0 1 0 10 10", {10, 10}, 3, {-10, 10}},
        // Quarter of an ellipse rotated by 90 degrees.
        {"M0 0 A20 10 90 0 1 10 20", {10, 20}, 1, {10, 20}},
    };
    for (const Case& c : cases) {
        Path path;
        std::string error;
        ASSERT_TRUE(parsePathData(c.data, path, error)) << c.data << ": " << error;
        ASSERT_EQ(path.commands.size(), 1 + c.segments) << c.data;
        const Point end = endOf(path);
        EXPECT_NEAR(end.x, c.end.x, 1e-9) << c.data;
        EXPECT_NEAR(end.y, c.end.y, 1e-9) << c.data;
        const Point first = path.commands[1].p[2];
        EXPECT_NEAR(first.x, c.firstSegmentEnd.x, 1e-6) << c.data;
        EXPECT_NEAR(first.y, c.firstSegmentEnd.y, 1e-6) << c.data;
    }
}

TEST(SvgPathTest, ArcCubicsStayOnTheCircle) {
    Path path;
    std::string error;
    ASSERT_TRUE(parsePathData("M0 0 A10 10 0 0 1 20 0", path, error));
    Point from = path.commands[0].p[0];
    for (size_t i = 1; i < path.commands.size(); ++i) {
        const PathCommand& c = path.commands[i];
        for (double t : {0.25, 0.5, 0.75}) {
            const double mt = 1 - t;
            const double x = mt * mt * mt * from.x + 3 * mt * mt * t * c.p[0].x +
                             3 * mt * t * t * c.p[1].x + t * t * t * c.p[2].x;
            const double y = mt * mt * mt * from.y + 3 * mt * mt * t * c.p[0].y +
                             3 * mt * t * t * c.p[1].y + t * t * t * c.p[2].y;
            EXPECT_NEAR(std::hypot(x - 10, y), 10, 0.01);
        }
        from = c.p[2];
    }
}

TEST(SvgPathTest, MalformedDataNamesWhereReadingStopped) {
    struct Case {
        const char* data;
        const char* message;
    };
    const Case cases[] = {
        {"L10 10", "bad path data at 'L10 10'"},
        {"10 10", "bad path data at '10 10'"},
        {"M10", "bad path data at 'end'"},
        {"M0 0 L1 x", "bad path data at 'x'"},
        {"M0 0 Z 5", "bad path data at '5'"},
        {"M0 0 A1 1 0 2 1 5 5", "bad path data at '2 1 5 5'"},
        {"M0 0 L1e999 0", "bad path data at '1e999 0'"},
        {"M0 0 L1,,2", "bad path data at ',2'"},
        {"M0 0 K 5 5", "bad path data at 'K 5 5'"},
        {"M0 0 L.", "bad path data at '.'"},
        {"M0 0 L 1 2 3", "bad path data at 'end'"},
    };
    for (const Case& c : cases) {
        Path path;
        std::string error;
        EXPECT_FALSE(parsePathData(c.data, path, error)) << c.data;
        EXPECT_EQ(error, c.message) << c.data;
    }
}

TEST(SvgPathTest, RoundedRectangleAndEllipseStartAndCloseOnTheOutline) {
    Path rect;
    appendRect(rect, 0, 0, 20, 10, 4, 2);
    EXPECT_EQ(describe(rect).substr(0, 16), "M 4,0 L 16,0 C 1");
    EXPECT_EQ(rect.commands.back().op, PathCommand::Op::Close);
    Path ellipse;
    appendEllipse(ellipse, 5, 5, 4, 2);
    ASSERT_EQ(ellipse.commands.size(), 6u);  // move, four quarters, close
    EXPECT_NEAR(ellipse.commands[1].p[2].x, 5, 1e-9);
    EXPECT_NEAR(ellipse.commands[1].p[2].y, 7, 1e-9);
}

}  // namespace
}  // namespace wh::svg
