/*
 * Checks pixel by pixel how a tile is repeated over an area and how the compositor puts a stage
 * into a frame. The fill tests use a tiny tile whose columns differ in colour, so a wrong phase
 * shows up as a wrong colour. The compositor tests start from small shapes and reuse the same
 * frame, so anything left from an earlier compose would be seen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/render/compositor.h"
#include "runtime/render/renderer.h"
#include "tests/runtime/render/pixels.h"

namespace wh {
namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// 3x2 tile: the top row red, green, blue; the bottom row transparent.
BitmapData makeTile() {
    // The bottom row is never written: it relies on a new bitmap starting out clear.
    BitmapData tile(3, 2);
    tile.setPixel32(0, 0, kRed);
    tile.setPixel32(1, 0, kGreen);
    tile.setPixel32(2, 0, kBlue);
    return tile;
}

TEST(FillTiled, RepeatsTheTileFromTheOriginInsideTheAreaOnly) {
    const BitmapData tile = makeTile();
    BitmapData target(12, 8, true);
    // White occurs nowhere in the tile, so an untouched pixel can be told from one replaced by a
    // transparent pixel.
    target.fill(0xFFFFFFFF);
    fillTiled(target, Rect{2, 1, 8, 6}, tile, Point{1, 1});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 1 && y < 7;
            uint32_t expected = 0xFFFFFFFF;
            if (inside) {
                // Distance from the origin, wrapped to the tile's size; adding the size before the
                // second % keeps it from going negative. At x = 2 it gives (2 - 1) % 3 = 1, so the
                // area opens with the green column, not the red one.
                const int tx = ((x - 1) % 3 + 3) % 3, ty = ((y - 1) % 2 + 2) % 2;
                // The tile replaces what was there, transparent pixels included.
                expected = ty == 1 ? 0u : tile.getPixel32(tx, 0);
            }
            ASSERT_EQ(target.getPixel32(x, y), expected) << x << "," << y;
        }
    }
}

TEST(FillTiled, NegativeOriginsAndOpaqueTargets) {
    const BitmapData tile = makeTile();
    BitmapData target(6, 2, false, 0xFF000000);
    fillTiled(target, Rect{0, 0, 6, 2}, tile, Point{-4, 0});
    // Copies start at -4, -1 and 2: x 0 shows the tile's second column.
    EXPECT_EQ(target.getPixel32(0, 0), kGreen);
    EXPECT_EQ(target.getPixel32(1, 0), kBlue);
    EXPECT_EQ(target.getPixel32(2, 0), kRed);
    EXPECT_EQ(target.getPixel32(0, 1), 0xFF000000u);  // the tile's transparent row reads black
}

TEST(FillTiled, DisposedTilesOrTargetsAndEmptyAreasDoNothing) {
    BitmapData tile = makeTile();
    BitmapData target(4, 4);
    fillTiled(target, Rect{0, 0, 0, 4}, tile, Point{});
    EXPECT_EQ(test::inkCount(target, 0, 0, 4, 4), 0);
    tile.dispose();
    fillTiled(target, Rect{0, 0, 4, 4}, tile, Point{});
    EXPECT_EQ(test::inkCount(target, 0, 0, 4, 4), 0);
    // A fresh tile leaves the disposed target as the one reason for the call to do nothing.
    BitmapData fresh = makeTile();
    target.dispose();
    fillTiled(target, Rect{0, 0, 4, 4}, fresh, Point{});
    EXPECT_EQ(target.width(), 0);
}

TEST(Compositor, ClearsToBlackAndDrawsTheStageAtTheOffset) {
    Container stage;
    auto map = std::make_shared<BitmapData>(4, 4, false, kGreen);
    stage.addChild(std::make_unique<Bitmap>(map));
    auto* sprite = stage.addChild(Shape::rectangle(1, 1, 2, 2, Paint::solid(kRed)));
    // Added last and covering the whole map, it would turn (3, 2) and (4, 3) blue if its
    // visibility were ignored.
    auto* hidden = stage.addChild(Shape::rectangle(0, 0, 4, 4, Paint::solid(kBlue)));
    hidden->visible = false;
    // Starts white, so black outside the stage proves that the frame was cleared.
    BitmapData frame(10, 10, false, 0xFFFFFFFF);
    Compositor compositor;
    compositor.compose(stage, frame, Point{3, 2});
    EXPECT_EQ(frame.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(frame.getPixel32(3, 2), kGreen);
    EXPECT_EQ(frame.getPixel32(4, 3), kRed);
    // The map is 4 x 4 at (3, 2) and ends at (6, 5); this is the first pixel past its corner.
    EXPECT_EQ(frame.getPixel32(7, 6), 0xFF000000u);

    // Objects move between frames; the previous frame leaves nothing behind.
    sprite->x = 10;
    // The sprite is now beyond the frame's right edge, so the map must show again where it was.
    compositor.compose(stage, frame, Point{3, 2});
    EXPECT_EQ(frame.getPixel32(4, 3), kGreen);

    stage.visible = false;
    compositor.compose(stage, frame, Point{3, 2});
    EXPECT_EQ(test::inkCount(frame, 0, 0, 10, 10, 0xFF000000), 0);
}

TEST(Compositor, StageTransformAndAlphaApply) {
    Container stage;
    stage.addChild(Shape::rectangle(0, 0, 2, 2, Paint::solid(0xFFFFFFFF)));
    // The 2 x 2 square grows to 4 x 4 and covers 1 to 4 on both axes. Pixel (5, 5) stays black
    // because the offset itself is not scaled.
    stage.scaleX = stage.scaleY = 2;
    stage.alpha = 0.5;
    BitmapData frame(8, 8, false);
    Compositor().compose(stage, frame, Point{1, 1});
    // Half of white over black is 127.5, so either rounding is accepted.
    EXPECT_TRUE(test::near(frame.getPixel32(4, 4), 0xFF808080, 1))
        << std::hex << frame.getPixel32(4, 4);
    EXPECT_EQ(frame.getPixel32(5, 5), 0xFF000000u);
    EXPECT_EQ(frame.getPixel32(0, 0), 0xFF000000u);
    // Translucent content with soft edges leaves every pixel of the frame opaque.
    stage.addChild(Shape::rectangle(0.3, 0.6, 1.7, 1.1, Paint::solid(0x80FF0000u)));
    // Scaled and offset, the new rectangle spans x 1.6 to 5 and y 2.2 to 4.4, so its left, top and
    // bottom edges cover pixels in part.
    Compositor().compose(stage, frame, Point{1, 1});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(frame.getPixel32(x, y) >> 24, 0xFFu) << x << "," << y;
}

}  // namespace
}  // namespace wh
