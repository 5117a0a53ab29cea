#pragma once
// Cairo views of BitmapData pixels (no copies) and owning handles for cairo objects.

#include <cairo.h>

#include <memory>

#include "runtime/display/bitmap_data.h"

namespace wh {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextDeleter>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;

// An image surface over the bitmap's own pixels: ARGB32 for transparent bitmaps, RGB24 for opaque
// ones. Null for a disposed or empty bitmap. The surface must not outlive the bitmap's pixels.
CairoSurface wrapBitmap(BitmapData& bitmap);
// An ARGB32 surface over an opaque bitmap whose every pixel holds alpha 0xFF: drawing over it
// keeps it so, without the pass that forceOpaque makes after an RGB24 surface.
CairoSurface wrapOpaqueAsArgb(BitmapData& bitmap);
// The same for a bitmap only read from (a paint source).
CairoSurface wrapBitmapForReading(const BitmapData& bitmap);

// Sets the alpha byte of every pixel to 0xFF (cairo leaves it undefined in RGB24 surfaces).
void forceOpaque(BitmapData& bitmap);

}  // namespace wh
