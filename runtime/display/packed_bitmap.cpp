/*
 * Keeps an image as run-length packed tiles and expands a tile only when it is asked for. The
 * constructor cuts the image into tiles and packs them row by row; tile() expands one into a
 * BitmapData that stays beside its runs until release() or dispose() drops it. The runs outlive a
 * release, so the tile can be expanded again, and unpacked() rebuilds the whole image from them.
 */
#include "runtime/display/packed_bitmap.h"

#include <algorithm>
#include <cstring>

namespace wh {

namespace {

// A run word: the flag, and in the low bits the number of pixels. A run of equal pixels is
// followed by its pixel, a stretch of single pixels by all of them.
constexpr uint32_t kRunOfOne = 0x80000000u;
constexpr uint32_t kLength = 0x7FFFFFFFu;
// Equal pixels from this many on are packed as a run.
constexpr int kShortestRun = 3;

// Rounds up, so a partly filled last tile counts; 0 pixels give 0 tiles.
int tilesAcross(int pixels) {
    return (pixels + PackedPixels::kTile - 1) / PackedPixels::kTile;
}

// Appends the `n` pixels of one tile row as runs.
void packRow(const uint32_t* p, int n, std::vector<uint32_t>& runs) {
    const auto runAt = [&](int i) {
        int j = i + 1;
        while (j < n && p[j] == p[i]) ++j;
        return j - i;
    };
    int i = 0;
    while (i < n) {
        if (const int run = runAt(i); run >= kShortestRun) {
            runs.push_back(kRunOfOne | static_cast<uint32_t>(run));
            runs.push_back(p[i]);
            i += run;
            continue;
        }
        // The run test above failed at i, so a stretch holds at least one pixel. The row A A A A B
        // C C becomes 0x80000004, A, then 3, B, C, C: the pair stays in the stretch, as a run of
        // its own would also take two words.
        const int start = i;
        while (i < n && !(i + kShortestRun <= n && runAt(i) >= kShortestRun)) ++i;
        runs.push_back(static_cast<uint32_t>(i - start));
        runs.insert(runs.end(), p + start, p + i);
    }
}

// Whether the runs are all of clear pixels.
bool allClear(const std::vector<uint32_t>& runs) {
    // Steps of two stay on run words, because the first stretch met ends the search.
    for (size_t i = 0; i < runs.size(); i += 2) {
        if (!(runs[i] & kRunOfOne) || runs[i + 1] != 0) return false;
    }
    return true;
}

}  // namespace

PackedPixels::PackedPixels(const BitmapData& image)
    : width_(image.width()),
      height_(image.height()),
      transparent_(image.transparent()),
      disposed_(image.disposed()),
      columns_(tilesAcross(image.width())) {
    const size_t count = static_cast<size_t>(columns_) * tilesAcross(height_);
    tiles_.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const Rect r = tileRect(k);
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
        std::vector<uint32_t>& runs = tiles_[k].runs;
        for (int y = 0; y < h; ++y)
            packRow(image.pixels() + static_cast<size_t>(y0 + y) * width_ + x0, w, runs);
        // Empty runs mark a clear tile: tile() returns nullptr for it and unpacked() writes
        // nothing there.
        if (allClear(runs)) runs.clear();
        runs.shrink_to_fit();
    }
}

// Tiles are numbered row by row and cut at the right and bottom edges. An image kTile + 10 wide
// has 2 columns, so tile 3 starts at x = kTile and is 10 wide.
Rect PackedPixels::tileRect(size_t k) const {
    const int x = static_cast<int>(k % static_cast<size_t>(std::max(1, columns_))) * kTile;
    const int y = static_cast<int>(k / static_cast<size_t>(std::max(1, columns_))) * kTile;
    return {static_cast<double>(x), static_cast<double>(y),
            static_cast<double>(std::min(kTile, width_ - x)),
            static_cast<double>(std::min(kTile, height_ - y))};
}

// Pass `zeroed` only when the target already holds zeros: clear runs are then skipped, not
// written.
void PackedPixels::unpackInto(const Tile& t, uint32_t* out, int stride, int w, bool zeroed) const {
    // Runs never cross a row's end; `stride` is in pixels.
    int x = 0;
    for (size_t i = 0; i < t.runs.size();) {
        const uint32_t word = t.runs[i++];
        const int count = static_cast<int>(word & kLength);
        if (word & kRunOfOne) {
            const uint32_t value = t.runs[i++];
            if (!(zeroed && value == 0)) std::fill(out + x, out + x + count, value);
        } else {
            std::memcpy(out + x, t.runs.data() + i, static_cast<size_t>(count) * 4);
            i += static_cast<size_t>(count);
        }
        x += count;
        // Rows were packed one by one, so their counts add up to exactly w.
        if (x == w) {
            x = 0;
            out += stride;
        }
    }
}

// The pointer is good until release(k), dispose() or the end of this object. nullptr also stands
// for a clear tile, not only for a bad index.
const BitmapData* PackedPixels::tile(size_t k) {
    if (disposed_ || k >= tiles_.size()) return nullptr;
    Tile& t = tiles_[k];
    if (t.runs.empty()) return nullptr;
    if (!t.pixels) {
        const Rect r = tileRect(k);
        const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
        // A transparent image arrives zeroed, an opaque one is filled: every pixel is written.
        t.pixels = std::make_unique<BitmapData>(w, h, transparent_);
        unpackInto(t, t.pixels->pixels(), w, w, transparent_);
    }
    return t.pixels.get();
}

void PackedPixels::release(size_t k) {
    if (k < tiles_.size()) tiles_[k].pixels.reset();
}

size_t PackedPixels::unpackedTiles() const {
    return static_cast<size_t>(std::count_if(tiles_.begin(), tiles_.end(),
                                             [](const Tile& t) { return t.pixels != nullptr; }));
}

// Works from the runs alone, so tiles already expanded are neither used nor changed.
BitmapData PackedPixels::unpacked() const {
    BitmapData whole(width_, height_, transparent_);
    for (size_t k = 0; k < tiles_.size(); ++k) {
        const Rect r = tileRect(k);
        uint32_t* at =
            whole.pixels() + static_cast<size_t>(r.y) * width_ + static_cast<size_t>(r.x);
        unpackInto(tiles_[k], at, width_, static_cast<int>(r.width), transparent_);
    }
    return whole;
}

void PackedPixels::dispose() {
    // Swapping frees the memory at once, where clear() would keep the vector's capacity.
    std::vector<Tile>().swap(tiles_);
    width_ = 0;
    height_ = 0;
    columns_ = 0;
    disposed_ = true;
}

void PackedBitmap::addOwnBounds(const Matrix& m, BoundsBuilder& out) const {
    if (!pixels || pixels->disposed()) return;
    out.add(m.transformRect(
        {0, 0, static_cast<double>(pixels->width()), static_cast<double>(pixels->height())}));
}

// The whole box counts, clear pixels and edges included, whatever the shape flag.
bool PackedBitmap::hitsOwnContent(Point local, bool) const {
    if (!pixels || pixels->disposed()) return false;
    const Rect box{0, 0, static_cast<double>(pixels->width()),
                   static_cast<double>(pixels->height())};
    return box.contains(local.x, local.y);
}

}  // namespace wh
