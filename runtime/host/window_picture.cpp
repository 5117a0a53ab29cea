#include "runtime/host/window_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace wh {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// Between a and b, channel by channel, by weight(k)/256 for channel k, rounded to nearest;
// written a channel at a time so that the compiler can vectorise it.
template <typename Weight>
void mixChannels(const uint32_t* a, const uint32_t* b, int pixels, Weight weight, uint32_t* out) {
    const auto* pa = reinterpret_cast<const uint8_t*>(a);
    const auto* pb = reinterpret_cast<const uint8_t*>(b);
    auto* po = reinterpret_cast<uint8_t*>(out);
    for (int k = 0; k < pixels * 4; ++k) {
        const uint16_t w = weight(k);
        // The weights add up to 256, so the largest sum is 255 * 256 + 128 = 65408, which still
        // fits 16 bits.
        po[k] =
            static_cast<uint8_t>(static_cast<uint16_t>(pa[k] * (256 - w) + pb[k] * w + 128) >> 8);
    }
}

PixelRect intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

uint32_t* rowOf(PixelTarget t, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(t.pixels) +
                                       static_cast<size_t>(y) * t.stride);
}

void fillArea(PixelTarget t, PixelRect r) {
    for (int y = r.y; y < r.y + r.height; ++y) std::fill_n(rowOf(t, y) + r.x, r.width, kBlack);
}

// Window pixel i of a picture `picture` wide samples the frame (`frame` wide) at the pixel
// centre's image: (i + 0.5) * frame / picture - 0.5, clamped to the frame. Enlarged, the mix
// between two frame pixels is squeezed into the one window pixel where their edge falls, so
// edges stay as sharp as the window's pixels allow: a whole multiple repeats each frame pixel
// exactly, any other size blends only across that one pixel. Shrunk, it is plain linear.
template <typename Tap>
std::vector<Tap> taps(int frame, int picture) {
    std::vector<Tap> out(static_cast<size_t>(picture));
    const double step = static_cast<double>(frame) / picture;
    const double enlarged = std::max(1.0, 1.0 / step);
    for (int i = 0; i < picture; ++i) {
        const double s = std::clamp((i + 0.5) * step - 0.5, 0.0, frame - 1.0);
        const int first = static_cast<int>(std::floor(s));
        const double t = std::clamp((s - first - 0.5) * enlarged + 0.5, 0.0, 1.0);
        const auto weight = static_cast<uint32_t>(std::floor(t * 256 + 0.5));
        out[static_cast<size_t>(i)] = {first, std::min(first + 1, frame - 1), weight};
    }
    return out;
}

}  // namespace

void WindowPainter::prepare(const Letterbox& box) {
    // The tables depend on sizes alone, not on pixel contents, so they outlast frame changes and
    // are rebuilt just when the letterbox differs.
    if (prepared_ && box == box_) return;
    box_ = box;
    prepared_ = true;
    const PixelRect& p = box.picture();
    across_ = taps<Tap>(box.frame().width, p.width);
    down_ = taps<Tap>(box.frame().height, p.height);
    upper_.assign(static_cast<size_t>(p.width), 0);
    lower_.assign(static_cast<size_t>(p.width), 0);
    left_.assign(static_cast<size_t>(p.width), 0);
    right_.assign(static_cast<size_t>(p.width), 0);
    channelWeights_.clear();
    for (const Tap& t : across_) channelWeights_.insert(channelWeights_.end(), 4, t.weight);
}

void WindowPainter::paint(const BitmapData& frame, const Letterbox& box, PixelRect area,
                          PixelTarget target) {
    // The taps index rows and columns of the letterbox's frame, so a smaller bitmap would be read
    // past its end; on a mismatch nothing is drawn.
    if (frame.width() != box.frame().width || frame.height() != box.frame().height) return;
    prepare(box);
    const FrameSize w = box.window();
    area = intersect(area, {0, 0, w.width, w.height});
    if (area.width == 0) return;
    const PixelRect& p = box.picture();
    // The bars above and below span the full window width and the side bars just the picture's
    // height, so no pixel is filled twice. A bar of no size drops out in intersect().
    const std::array<PixelRect, 4> bars = {
        PixelRect{0, 0, w.width, p.y},                                      // above
        PixelRect{0, p.y + p.height, w.width, w.height - p.y - p.height},   // below
        PixelRect{0, p.y, p.x, p.height},                                   // left
        PixelRect{p.x + p.width, p.y, w.width - p.x - p.width, p.height}};  // right
    for (const PixelRect& bar : bars) {
        const PixelRect r = intersect(area, bar);
        if (r.width > 0) fillArea(target, r);
    }
    const PixelRect inside = intersect(area, p);
    if (inside.width > 0) paintPicture(frame, inside, target);
}

void WindowPainter::scaleRow(const uint32_t* row, int from, int to, uint32_t* out) {
    // The two neighbours of every window pixel side by side, then one vectorisable mix.
    for (int i = from; i < to; ++i) {
        const Tap& t = across_[static_cast<size_t>(i)];
        left_[static_cast<size_t>(i)] = row[t.first];
        right_[static_cast<size_t>(i)] = row[t.second];
    }
    // Indices count from the picture's left edge, and just [from, to) is written, so a row buffer
    // is valid only for the span it was scaled with.
    const uint16_t* w = channelWeights_.data() + size_t(from) * 4;
    mixChannels(
        left_.data() + from, right_.data() + from, to - from, [w](int k) { return w[k]; },
        out + from);
}

void WindowPainter::paintPicture(const BitmapData& frame, PixelRect area, PixelTarget target) {
    const PixelRect& p = box_.picture();
    const int from = area.x - p.x, to = from + area.width;
    const auto frameRow = [&frame](int y) { return frame.pixels() + size_t(y) * frame.width(); };
    // At equal size every tap falls on a pixel centre with weight 0, so copying gives what the
    // scaler would.
    if (p.width == frame.width() && p.height == frame.height()) {
        for (int y = area.y; y < area.y + area.height; ++y) {
            std::memcpy(rowOf(target, y) + area.x, frameRow(y - p.y) + from,
                        static_cast<size_t>(area.width) * 4);
        }
        return;
    }
    // Each frame row is scaled across once and kept while the window rows that need it last.
    int upperRow = -1, lowerRow = -1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const Tap& t = down_[static_cast<size_t>(y - p.y)];
        // Going down the window, the lower row becomes the next upper one, so it is swapped in
        // rather than scaled again. With 2 rows stretched to 4, window row 3 starts at frame row
        // 1, which rows 1 and 2 had as their lower row.
        if (t.first == lowerRow) {
            std::swap(upper_, lower_);
            std::swap(upperRow, lowerRow);
        }
        if (t.first != upperRow) {
            scaleRow(frameRow(t.first), from, to, upper_.data());
            upperRow = t.first;
        }
        uint32_t* out = rowOf(target, y) + area.x;
        // Nothing of the second row shows, so scaling it is put off until a window row needs it.
        if (t.weight == 0) {
            std::memcpy(out, upper_.data() + from, static_cast<size_t>(area.width) * 4);
            continue;
        }
        if (t.second != lowerRow) {
            scaleRow(frameRow(t.second), from, to, lower_.data());
            lowerRow = t.second;
        }
        const auto w = static_cast<uint16_t>(t.weight);
        mixChannels(
            upper_.data() + from, lower_.data() + from, area.width, [w](int) { return w; }, out);
    }
}

PixelRect windowAreaOf(const Letterbox& box, PixelRect changed) {
    if (changed.width <= 0 || changed.height <= 0) return {};
    // A window pixel mixes two neighbouring frame pixels: one more frame pixel on each side
    // covers every window pixel that reads a changed one.
    const PixelRect& p = box.picture();
    // At scale 2, a change at frame x 10 of width 1 widens to 9 up to 12, which is picture pixels
    // 18 to 23; the taps that read pixel 10 are 19 to 22.
    const double sx = box.scaleX(), sy = box.scaleY();
    const int x0 = static_cast<int>(std::floor((changed.x - 1) * sx));
    const int y0 = static_cast<int>(std::floor((changed.y - 1) * sy));
    const int x1 = static_cast<int>(std::ceil((changed.x + changed.width + 1) * sx));
    const int y1 = static_cast<int>(std::ceil((changed.y + changed.height + 1) * sy));
    return intersect({p.x + x0, p.y + y0, x1 - x0, y1 - y0}, p);
}

namespace {

// One step of the checksum: a bijection of the running value for a given word, so a change of
// one word always shows. The multiply carries a change only towards the high bits; the shift
// folds them back down, or changes confined to the high bits (a pixel's red or alpha) of two
// words could cancel out.
uint64_t mixWord(uint64_t h, uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
}

// The checksum of `words` 64-bit words.
uint64_t runSum(const unsigned char* bytes, int words) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (int k = 0; k < words; ++k) {
        uint64_t w;
        std::memcpy(&w, bytes + static_cast<size_t>(k) * 8, 8);
        h = mixWord(h, w);
    }
    return h;
}

}  // namespace

PixelRect ChangeTracker::update(const BitmapData& frame) {
    const int w = frame.width(), h = frame.height();
    const int runs = (w + kRun - 1) / kRun;
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        sums_.assign(static_cast<size_t>(runs) * h, 0);
        whole_ = true;
    }
    int top = h, bottom = -1, left = runs, right = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(frame.pixels() + size_t(y) * w);
        uint64_t* sums = sums_.data() + static_cast<size_t>(y) * runs;
        for (int r = 0; r < runs; ++r) {
            const int pixels = std::min(kRun, w - r * kRun);
            // An odd pixel at a row's end is taken as a word of its own.
            uint64_t sum = runSum(row + static_cast<size_t>(r) * kRun * 4, pixels / 2);
            if (pixels % 2) {
                uint32_t last;
                std::memcpy(&last, row + (static_cast<size_t>(r) * kRun + pixels - 1) * 4, 4);
                sum = mixWord(sum, last);
            }
            if (sum == sums[r]) continue;
            sums[r] = sum;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, r);
            right = std::max(right, r);
        }
    }
    if (whole_) {
        whole_ = false;
        return {0, 0, w, h};
    }
    if (bottom < 0) return {};
    const int x0 = left * kRun, x1 = std::min(w, (right + 1) * kRun);
    return {x0, top, x1 - x0, bottom - top + 1};
}

// Builds the tables for this one call; a WindowPainter that is kept reuses them between paints.
BitmapData windowPicture(const BitmapData& frame, FrameSize window) {
    BitmapData out(window.width, window.height, false);
    WindowPainter painter;
    painter.paintAll(frame, Letterbox({frame.width(), frame.height()}, window),
                     {out.pixels(), out.stride()});
    return out;
}

}  // namespace wh
