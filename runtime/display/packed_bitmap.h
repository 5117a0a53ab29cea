#pragma once
// A large picture kept packed: cut into square tiles, each held as runs of equal pixels and
// single pixels, and unpacked into pixels of its own only while it is shown. The painter
// unpacks the tiles a frame shows and lets go of the others, so such a picture costs the
// pixels in view and its packed runs, not all of its pixels.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/bitmap_data.h"
#include "runtime/display/display_object.h"
#include "runtime/display/geometry.h"

namespace wh {

class PackedPixels {
  public:
    // The side of a tile: its pixels are one block of pages of their own (kMappedBytes).
    static constexpr int kTile = 256;

    // Packs `image`, which the caller may then free.
    explicit PackedPixels(const BitmapData& image);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return disposed_; }

    size_t tileCount() const { return tiles_.size(); }
    // Tile k's place in the picture's pixels; tiles run row by row from the top-left corner.
    Rect tileRect(size_t k) const;
    // Tile k's pixels, unpacked on first use and kept until released; null for a tile with
    // nothing to draw (every pixel clear) and once disposed.
    const BitmapData* tile(size_t k);
    void release(size_t k);
    size_t unpackedTiles() const;

    // The whole picture in one image; 0 x 0 once disposed.
    BitmapData unpacked() const;
    // Frees the packed runs and every unpacked tile; the size reads 0 afterwards.
    void dispose();

  private:
    struct Tile {
        std::vector<uint32_t> runs;  // empty: every pixel clear
        std::unique_ptr<BitmapData> pixels;
    };
    void unpackInto(const Tile& t, uint32_t* out, int stride, int w, bool zeroed) const;

    int width_;
    int height_;
    bool transparent_;
    bool disposed_ = false;
    int columns_;
    std::vector<Tile> tiles_;
};

// Shows PackedPixels with its top-left corner at the object's origin, as a Bitmap shows a
// BitmapData.
class PackedBitmap : public DisplayObject {
  public:
    explicit PackedBitmap(std::shared_ptr<PackedPixels> data, bool smooth = false)
        : pixels(std::move(data)), smoothing(smooth) {}

    std::shared_ptr<PackedPixels> pixels;
    bool smoothing = false;

  protected:
    void addOwnBounds(const Matrix& m, BoundsBuilder& out) const override;
    bool hitsOwnContent(Point local, bool shapeFlag) const override;
};

}  // namespace wh
