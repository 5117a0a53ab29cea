#include "runtime/window/window_fit.h"

#include <gtest/gtest.h>

#include <optional>

#include "runtime/window/window_view.h"

namespace wh {
namespace {

TEST(StageGeometry, DesignStageIsCentredOnWholePixels) {
    struct Case {
        int w, h;
        double x0, y0;  // device screen rectangle's corner in stage units
    };
    const Case cases[] = {
        {480, 320, 0, 0},       {1280, 720, -400, -200}, {800, 480, -160, -80},
        {960, 640, -240, -160}, {481, 321, 0, 0},    // -0.5 rounds up to 0
        {483, 323, -1, -1},     {400, 240, 40, 40},  // smaller than the design stage
    };
    for (const auto& c : cases) {
        const Rect r = deviceRectInStage({c.w, c.h});
        EXPECT_EQ(r, (Rect{c.x0, c.y0, double(c.w), double(c.h)})) << c.w << "x" << c.h;
        const Point offset = stageOffset({c.w, c.h});
        EXPECT_EQ(offset.x, -c.x0);
        EXPECT_EQ(offset.y, -c.y0);
    }
    EXPECT_EQ(landscape(480, 800), (FrameSize{800, 480}));
    EXPECT_EQ(landscape(1280, 720), (FrameSize{1280, 720}));
}

TEST(WindowFit, OpensAtTheLargestWholeMultipleThatFitsOrScaledDownToFit) {
    struct Case {
        FrameSize frame, desktop, expected;
    };
    const Case cases[] = {
        {{480, 320}, {1920, 1080}, {1440, 960}},  // 3x
        {{480, 320}, {1920, 1040}, {1440, 960}},  // a task bar still leaves room for 3x
        {{480, 320}, {1366, 768}, {960, 640}},    {{480, 320}, {2560, 1440}, {1920, 1280}},
        {{480, 320}, {1440, 960}, {960, 640}},     // exactly 3x leaves no room for the title bar
        {{1280, 720}, {1920, 1080}, {1280, 720}},  // a profile's size as it is
        {{1280, 720}, {1366, 768}, {1252, 704}},   // larger than the desktop: scaled down
        {{1280, 720}, {1024, 768}, {992, 558}},   {{480, 320}, {400, 300}, {354, 236}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(openingWindowSize(c.frame, c.desktop), c.expected)
            << c.frame.width << "x" << c.frame.height << " on " << c.desktop.width << "x"
            << c.desktop.height;
    }
}

// Window pixel to stage point, through the letterbox and the centring of the design stage in the
// device frame; nullopt where the press falls on a bar and must reach nothing.
TEST(WindowFit, WindowPixelsMapToStagePointsAndBarsHitNothing) {
    struct Case {
        FrameSize frame, window;
        Point pixel;
        std::optional<Point> stage;
    };
    const Case cases[] = {
        // The desktop frame at 3x.
        {{480, 320}, {1440, 960}, {0, 0}, Point{0, 0}},
        {{480, 320}, {1440, 960}, {720, 480}, Point{240, 160}},
        {{480, 320}, {1440, 960}, {1439, 959}, Point{1439 / 3.0, 959 / 3.0}},
        // Wider than 3:2: bars left and right (picture 750 x 500 from x 125, 1.5625x).
        {{480, 320}, {1000, 500}, {124, 250}, std::nullopt},
        {{480, 320}, {1000, 500}, {125, 0}, Point{0, 0}},
        {{480, 320}, {1000, 500}, {500, 250}, Point{240, 160}},
        {{480, 320}, {1000, 500}, {875, 250}, std::nullopt},
        // Taller: bars above and below (picture 600 x 400 from y 150, 1.25x).
        {{480, 320}, {600, 700}, {300, 149}, std::nullopt},
        {{480, 320}, {600, 700}, {300, 150}, Point{240, 0}},
        {{480, 320}, {600, 700}, {300, 350}, Point{240, 160}},
        {{480, 320}, {600, 700}, {300, 550}, std::nullopt},
        // A 1280 x 720 phone, whose frame shows the stage's (0, 0) at frame pixel (400, 200).
        {{1280, 720}, {1280, 720}, {400, 200}, Point{0, 0}},
        {{1280, 720}, {1920, 1080}, {600, 300}, Point{0, 0}},
        {{1280, 720}, {1920, 1080}, {960, 540}, Point{240, 160}},
        {{1280, 720}, {1920, 1200}, {960, 30}, std::nullopt},  // 16:10 fullscreen
        {{1280, 720}, {1920, 1200}, {960, 600}, Point{240, 160}},
        {{1280, 720}, {992, 558}, {496, 279}, Point{240, 160}},  // scaled down
        {{1280, 720}, {992, 558}, {0, 0}, Point{-400, -200}},    // the frame's corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.frame.width << "x" << c.frame.height << " in " << c.window.width << "x"
                     << c.window.height << " at " << c.pixel.x << "," << c.pixel.y);
        const WindowGeometry g{Letterbox(c.frame, c.window), stageOffset(c.frame), {}};
        EXPECT_EQ(g.box.inPicture(c.pixel.x, c.pixel.y), c.stage.has_value());
        if (!c.stage) continue;
        const Point p = g.windowToStage(c.pixel.x, c.pixel.y);
        EXPECT_NEAR(p.x, c.stage->x, 1e-9);
        EXPECT_NEAR(p.y, c.stage->y, 1e-9);
    }
}

// What the web views ask: a stage rectangle's place in the window and on the screen.
TEST(WindowFit, StageRectanglesFollowTheWindowsScaleAndOffset) {
    struct Case {
        FrameSize frame, window;
        Rect stage, window_;
    };
    const Case cases[] = {
        {{480, 320}, {480, 320}, {40, 20, 400, 280}, {40, 20, 400, 280}},
        {{480, 320}, {1440, 960}, {40, 20, 400, 280}, {120, 60, 1200, 840}},
        {{480, 320}, {1000, 500}, {0, 0, 480, 320}, {125, 0, 750, 500}},
        {{1280, 720}, {1920, 1200}, {0, 0, 480, 320}, {600, 360, 720, 480}},
    };
    for (const Case& c : cases) {
        const WindowGeometry g{Letterbox(c.frame, c.window), stageOffset(c.frame), {100, 50}};
        EXPECT_EQ(g.stageToWindow(c.stage), c.window_);
        const Rect s = g.stageToScreen(c.stage);
        EXPECT_EQ(s,
                  (Rect{c.window_.x + 100, c.window_.y + 50, c.window_.width, c.window_.height}));
        // A press in the middle of the rectangle lands in its middle.
        const Point mid =
            g.windowToStage(c.window_.x + c.window_.width / 2, c.window_.y + c.window_.height / 2);
        EXPECT_NEAR(mid.x, c.stage.x + c.stage.width / 2, 1e-9);
        EXPECT_NEAR(mid.y, c.stage.y + c.stage.height / 2, 1e-9);
    }
}

TEST(WindowView, ReportsEachChangeOnceAndNothingForTheSameGeometry) {
    WindowViewState view;
    std::vector<FrameSize> heard;
    view.setGeometryListener([&](const WindowGeometry& g) { heard.push_back(g.box.window()); });
    WindowGeometry g{Letterbox({480, 320}, {1440, 960}), {0, 0}, {10, 10}};
    view.update(g);
    view.update(g);
    g.screenPosition = {20, 10};  // moved: the web views must follow
    view.update(g);
    g.box = Letterbox({480, 320}, {1920, 1080});
    view.update(g);
    EXPECT_EQ(heard, (std::vector<FrameSize>{{1440, 960}, {1440, 960}, {1920, 1080}}));
    EXPECT_EQ(view.geometry().box.picture(), (PixelRect{150, 0, 1620, 1080}));
    view.setGeometryListener({});
    view.update(WindowGeometry{});
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace wh
