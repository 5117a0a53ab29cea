/*
 * Checks that a picture cut into packed tiles gives back the same pixels as the whole bitmap, and
 * that its tiles are unpacked on demand. One generated picture, in a transparent and an opaque
 * version, feeds both tests. The first reads the tiles directly and then disposes the store; the
 * second composes the picture twice, as a plain bitmap and as a packed one, and compares the two
 * frames. The second also reads how many tiles stay unpacked after each frame.
 */
#include "runtime/display/packed_bitmap.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"
#include "runtime/render/compositor.h"

namespace wh {
namespace {

// A picture of 600 x 300 (tiles of ragged sizes at the right and bottom edges): its first tile
// clear, elsewhere flat patches, stripes of single pixels, pairs and half-covered pixels.
BitmapData picture(bool transparent) {
    BitmapData image(600, 300, transparent, 0xFF000000u);
    uint32_t noise = 7;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Stepped for each pixel, used or not, so a pixel's noise depends on its position
            // alone and both versions get the same colours. Unsigned overflow wraps, which keeps
            // the sequence defined.
            noise = noise * 1664525u + 1013904223u;
            // Past x 360 the red product exceeds 8 bits (14 * 0x1F = 434); the carry lands in
            // alpha bits that are already set, so the patches stay opaque.
            uint32_t p = 0xFF000000u | ((x / 40) * 0x1F0000u) | ((y / 30) * 0x001F00u);
            if ((x + y) % 11 < 2) p = 0xFF000000u | (noise >> 8);
            // Both conditions hold once in 26 columns: x = 5, 31, 57 and so on.
            if (x % 13 == 5 && x % 2 == 1) p = 0x80404040u;
            // Comes last so that it overrides the stripes. The block must cover tile 0 completely,
            // because the tests expect no bitmap and a count of zero for that tile.
            if (transparent && x < PackedPixels::kTile && y < PackedPixels::kTile) p = 0;
            image.setPixel32(x, y, p);
        }
    }
    return image;
}

int differing(const BitmapData& a, const BitmapData& b) {
    // A size mismatch gives -1, which fails a check against 0 and keeps the loop from reading
    // outside the smaller image.
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.getPixel32(x, y) != b.getPixel32(x, y);
    return n;
}

TEST(PackedPixels, UnpacksEveryTileAsItWasAndLeavesClearTilesUndrawn) {
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        const BitmapData image = picture(transparent);
        PackedPixels packed(image);
        EXPECT_EQ(packed.width(), 600);
        EXPECT_EQ(packed.height(), 300);
        EXPECT_EQ(packed.transparent(), transparent);
        ASSERT_EQ(packed.tileCount(), 6u);  // 3 across, 2 down
        // The last tile keeps what is left over: 600 - 512 = 88 wide and 300 - 256 = 44 high.
        EXPECT_EQ(packed.tileRect(5), (Rect{512, 256, 88, 44}));
        EXPECT_EQ(differing(packed.unpacked(), image), 0);
        for (size_t k = 0; k < packed.tileCount(); ++k) {
            const Rect r = packed.tileRect(k);
            const BitmapData* tile = packed.tile(k);
            if (transparent && k == 0) {
                EXPECT_EQ(tile, nullptr);  // nothing to draw
                continue;
            }
            ASSERT_NE(tile, nullptr) << k;
            ASSERT_EQ(tile->width(), r.width);
            ASSERT_EQ(tile->height(), r.height);
            // Tile pixels count from the tile's own corner, so pixel (0, 0) of tile 5 is compared
            // with (512, 256) of the picture. Counting mismatches gives one failure per tile
            // instead of one per pixel.
            int wrong = 0;
            for (int y = 0; y < tile->height(); ++y)
                for (int x = 0; x < tile->width(); ++x)
                    wrong += tile->getPixel32(x, y) !=
                             image.getPixel32(x + static_cast<int>(r.x), y + static_cast<int>(r.y));
            EXPECT_EQ(wrong, 0) << k;
        }
        packed.dispose();
        EXPECT_TRUE(packed.disposed());
        EXPECT_EQ(packed.width(), 0);
        EXPECT_EQ(packed.tile(1), nullptr);
        EXPECT_EQ(packed.unpackedTiles(), 0u);
    }
}

// Drawn packed or as one bitmap, the frame comes out the same, wherever and however the picture
// is drawn; only the tiles that reach the frame are unpacked, and those that leave it let go.
TEST(PackedBitmap, DrawsExactlyAsTheWholeBitmapAndUnpacksOnlyWhatIsInView) {
    constexpr int kUncounted = -1;
    struct Case {
        const char* what;
        Matrix matrix;
        double alpha;
        bool smoothing;
        int unpacked[2];  // tiles unpacked after drawing, opaque and transparent
    };
    // The counts follow from the part of the picture under the 200 x 160 frame. At (-200, -200) it
    // shows x 200 to 400 and y 200 to 300, which touches two columns and two rows: four tiles, or
    // three when tile 0 is clear.
    const Case cases[] = {
        {"in place", Matrix::translation(0, 0), 1, false, {1, 0}},
        {"across four tiles", Matrix::translation(-200, -200), 1, true, {4, 3}},
        {"off the frame's left", Matrix::translation(-560, 0), 1, false, {1, 1}},
        {"into the frame's far corner", Matrix::translation(100, 150), 1, false, {1, 0}},
        {"faded", Matrix::translation(-300, -9), 0.5, false, {1, 1}},
        {"between pixels", Matrix::translation(-10.5, -3.25), 1, true, {kUncounted}},
        {"shrunk", Matrix::scaling(0.5, 0.5), 1, true, {kUncounted}},
        {"enlarged", Matrix::scaling(1.5, 1.5), 1, false, {kUncounted}},
    };
    for (const bool transparent : {true, false}) {
        const BitmapData image = picture(transparent);
        // Shared by all the cases on purpose: after "across four tiles" the next case expects one
        // tile, which holds only if the others were let go.
        auto packed = std::make_shared<PackedPixels>(image);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (transparent ? ", transparent" : ", opaque"));
            Container whole, tiled;
            auto* plain = whole.addChild(
                std::make_unique<Bitmap>(std::make_shared<BitmapData>(image), c.smoothing));
            auto* shown = tiled.addChild(std::make_unique<PackedBitmap>(packed, c.smoothing));
            for (DisplayObject* o :
                 {static_cast<DisplayObject*>(plain), static_cast<DisplayObject*>(shown)}) {
                // Position and scale are all that is carried over from the matrix, so a case with
                // rotation or skew would need more than these fields.
                o->x = c.matrix.tx;
                o->y = c.matrix.ty;
                o->scaleX = c.matrix.a;
                o->scaleY = c.matrix.d;
                o->alpha = c.alpha;
            }
            BitmapData expected(200, 160, false), got(200, 160, false);
            Compositor compositor;
            compositor.compose(whole, expected, {0, 0});
            compositor.compose(tiled, got, {0, 0});
            EXPECT_EQ(differing(got, expected), 0);
            // Cases that are scaled or lie between pixels are checked for their picture alone. The
            // flag sits in the first element; the second is then zero and means nothing.
            if (c.unpacked[0] != kUncounted) {
                // The bool serves as index: false picks the opaque count, true the transparent
                // one.
                EXPECT_EQ(static_cast<int>(packed->unpackedTiles()), c.unpacked[transparent]);
            }
        }
    }
}

}  // namespace
}  // namespace wh
