#include "runtime/host/window_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/host/sdl_presenter.h"

namespace wh {
namespace {

// A frame where every pixel differs from its neighbours, so any misplaced sample shows.
BitmapData patterned(int w, int h, uint32_t seed) {
    BitmapData b(w, h, false);
    uint32_t s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps, so a seed gives the same frame on every run. The shift
            // fills the 24 colour bits from the upper part of s, and alpha is set to full.
            s = s * 1664525u + 1013904223u;
            b.setPixel32(x, y, 0xFF000000u | (s >> 8));
        }
    return b;
}

// Walks over the size of a, so b must be at least as large.
int differingPixels(const BitmapData& a, const BitmapData& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) ++n;
    return n;
}

// Enlarged, an edge between two frame pixels blends across one window pixel at most: a whole
// multiple repeats each pixel, another size mixes only the pixel the edge falls in (plain linear
// filtering would smear it over every pixel between the two centres). Shrunk, it is linear.
TEST(WindowPicture, EnlargedEdgesStaySharpAndShrunkPicturesAreLinear) {
    constexpr uint32_t B = 0xFF000000u, W = 0xFFFFFFFFu, Half = 0xFF808080u;
    struct Case {
        std::vector<uint32_t> frame;
        FrameSize window;
        std::vector<uint32_t> row;  // every row of the window, the frame being one row high
    };
    const Case cases[] = {
        {{B, W}, {4, 2}, {B, B, W, W}},        // 2x: each pixel twice
        {{B, W}, {6, 3}, {B, B, B, W, W, W}},  // 3x
        {{B, W}, {5, 3}, {B, B, Half, W, W}},  // 2.5x: the edge's pixel only (not 1A, E6)
        {{B, W, B, W}, {2, 1}, {Half, Half}},  // shrunk: linear between the two neighbours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        BitmapData frame(static_cast<int>(c.frame.size()), 1, false);
        for (size_t x = 0; x < c.frame.size(); ++x) frame.setPixel32(int(x), 0, c.frame[x]);
        const BitmapData shown = windowPicture(frame, c.window);
        for (int y = 0; y < c.window.height; ++y)
            for (int x = 0; x < c.window.width; ++x)
                EXPECT_EQ(shown.getPixel32(x, y), c.row[size_t(x)]) << x << "," << y;
    }
}

TEST(WindowPicture, AtItsOwnSizeTheFrameIsCopiedAndBarsAreBlack) {
    const BitmapData frame = patterned(480, 320, 1);
    EXPECT_EQ(differingPixels(windowPicture(frame, {480, 320}), frame), 0);
    // A window one pixel wider keeps the frame at 1x, with a one-pixel bar on the right.
    const BitmapData wide = windowPicture(frame, {481, 320});
    // The one spare column is not split: the picture starts at x 0 and the bar is column 480.
    EXPECT_EQ(wide.getPixel32(480, 100), 0xFF000000u);
    EXPECT_EQ(wide.getPixel32(479, 100), frame.getPixel32(479, 100));
    const BitmapData tall = windowPicture(frame, {600, 700});  // picture from y 150
    for (int x = 0; x < 600; x += 50) {
        EXPECT_EQ(tall.getPixel32(x, 149), 0xFF000000u);
        // The picture is 400 rows high, so 150 + 400 = 550 is the first row of the lower bar.
        EXPECT_EQ(tall.getPixel32(x, 550), 0xFF000000u);
    }
}

// Redrawing only the window area a change touches gives exactly the whole redraw, at whole,
// uneven and shrinking scales.
TEST(WindowPicture, RedrawingTheChangedAreaEqualsRedrawingEverything) {
    struct Case {
        FrameSize frame, window;
        PixelRect change;
    };
    const Case cases[] = {
        {{480, 320}, {1440, 960}, {408, 19, 8, 22}},
        {{480, 320}, {1000, 500}, {0, 0, 3, 3}},       // at the picture's corner
        {{480, 320}, {600, 700}, {470, 300, 10, 20}},  // at the far corner
        {{1280, 720}, {1920, 1080}, {909, 16, 300, 704}},
        {{1280, 720}, {992, 558}, {640, 360, 1, 1}},  // shrunk
        {{480, 320}, {480, 320}, {100, 100, 50, 5}},  // unscaled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
        const BitmapData before = patterned(c.frame.width, c.frame.height, 1);
        BitmapData after = before;
        const BitmapData other = patterned(c.frame.width, c.frame.height, 2);
        for (int y = c.change.y; y < c.change.y + c.change.height; ++y)
            for (int x = c.change.x; x < c.change.x + c.change.width; ++x)
                after.setPixel32(x, y, other.getPixel32(x, y));
        // The tracker finds the changed rows exactly, the columns rounded out to its runs.
        ChangeTracker tracker;
        tracker.update(before);
        const PixelRect changed = tracker.update(after);
        const int run = ChangeTracker::kRun;
        const int x0 = c.change.x / run * run;
        const int x1 = std::min(c.frame.width, (c.change.x + c.change.width + run - 1) / run * run);
        EXPECT_EQ(changed, (PixelRect{x0, c.change.y, x1 - x0, c.change.height}));

        const Letterbox box(c.frame, c.window);
        BitmapData shown(c.window.width, c.window.height, false);
        WindowPainter painter;
        painter.paintAll(before, box, {shown.pixels(), shown.stride()});
        painter.paint(after, box, windowAreaOf(box, changed), {shown.pixels(), shown.stride()});
        EXPECT_EQ(differingPixels(shown, windowPicture(after, c.window)), 0);
    }
}

TEST(WindowPicture, ChangeTrackerReportsWhatChangedSinceTheFrameBefore) {
    ChangeTracker tracker;
    BitmapData frame = patterned(64, 48, 3);
    EXPECT_EQ(tracker.update(frame), (PixelRect{0, 0, 64, 48}));  // the first frame
    EXPECT_EQ(tracker.update(frame), PixelRect{});
    // The rows that changed, the columns of the runs of 16 pixels that did.
    frame.setPixel32(5, 7, 1);
    frame.setPixel32(60, 40, 1);
    EXPECT_EQ(tracker.update(frame), (PixelRect{0, 7, 64, 34}));
    EXPECT_EQ(tracker.update(frame), PixelRect{});
    frame.setPixel32(20, 3, 2);
    EXPECT_EQ(tracker.update(frame), (PixelRect{16, 3, 16, 1}));
    tracker.forget();
    EXPECT_EQ(tracker.update(frame), (PixelRect{0, 0, 64, 48}));
    EXPECT_EQ(tracker.update(BitmapData(32, 32, false)), (PixelRect{0, 0, 32, 32}));
}

// No pixel's change goes unseen, wherever it lies in a run and whatever changes in it, the odd
// pixel at the end of a row of odd width included.
TEST(WindowPicture, ChangeTrackerSeesEveryChangedPixel) {
    const uint32_t changes[] = {0x00000001u, 0x80000000u, 0x01010101u, 0xFFFFFFFFu};
    const BitmapData pattern = patterned(37, 5, 4);
    BitmapData frame(37, 5);  // transparent: every bit of a pixel may change
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) frame.setPixel32(x, y, pattern.getPixel32(x, y));
    ChangeTracker tracker;
    tracker.update(frame);
    for (const uint32_t change : changes) {
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const uint32_t was = frame.getPixel32(x, y);
                frame.setPixel32(x, y, was ^ change);
                const PixelRect r = tracker.update(frame);
                EXPECT_TRUE(r.y == y && r.height == 1 && r.x <= x && x < r.x + r.width)
                    << x << "," << y << " " << std::hex << change;
                frame.setPixel32(x, y, was);
                tracker.update(frame);
            }
        }
    }
    // Changes in the high bits of two words of one run (odd pixels' alpha or red): a checksum
    // that carries changes only upwards would see them cancel.
    const struct {
        int first, second;
        uint32_t change;
    } pairs[] = {
        {1, 3, 0x80000000u}, {1, 15, 0x80000000u}, {3, 5, 0x00800000u}, {7, 9, 0xC0000000u}};
    for (const auto& p : pairs) {
        const uint32_t a = frame.getPixel32(p.first, 2), b = frame.getPixel32(p.second, 2);
        frame.setPixel32(p.first, 2, a ^ p.change);
        frame.setPixel32(p.second, 2, b ^ p.change);
        const PixelRect r = tracker.update(frame);
        EXPECT_TRUE(r.y == 2 && r.height == 1 && r.x <= p.first && p.second < r.x + r.width)
            << p.first << "," << p.second << " " << std::hex << p.change;
        frame.setPixel32(p.first, 2, a);
        frame.setPixel32(p.second, 2, b);
        tracker.update(frame);
    }
}

TEST(WindowPicture, SoftwareOpenGlIsToldFromAGpu) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // The word LLVM alone must not decide: it appears in the llvmpipe row, which is software, and
    // in the radeonsi row, which is not.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"zink (lavapipe)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace wh
