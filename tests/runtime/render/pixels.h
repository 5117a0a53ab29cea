#pragma once
// Small helpers for checking rendered pixels.

#include <cstdint>
#include <cstdlib>

#include "runtime/display/bitmap_data.h"

namespace wh::test {

inline int alphaOf(uint32_t p) {
    return (p >> 24) & 0xFF;
}
inline int redOf(uint32_t p) {
    return (p >> 16) & 0xFF;
}
inline int greenOf(uint32_t p) {
    return (p >> 8) & 0xFF;
}
inline int blueOf(uint32_t p) {
    return p & 0xFF;
}

// Whether every channel of the two pixels differs by at most `tolerance`.
inline bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(d) > tolerance) return false;
    }
    return true;
}

// Pixels in the rectangle [x0, x1) x [y0, y1) whose alpha is above zero (transparent images) or
// that differ from `background` (opaque ones).
inline int inkCount(const BitmapData& image, int x0, int y0, int x1, int y1,
                    uint32_t background = 0) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.getPixel32(x, y) != background) ++n;
    return n;
}

}  // namespace wh::test
