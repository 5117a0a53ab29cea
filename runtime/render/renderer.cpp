/*
 * Fills a BitmapData in two ways: a display tree goes through paintInto() at full opacity, and a
 * repeated tile is laid down with a cairo pattern directly. Tiling checks its numbers first,
 * copies the tile if it is the target itself, and forces an opaque target's alpha back once cairo
 * is done.
 */
#include "runtime/render/renderer.h"

#include <cmath>
#include <memory>

#include "runtime/render/cairo_bitmap.h"
#include "runtime/render/painter.h"

namespace wh {

void draw(BitmapData& target, const DisplayObject& source, const Matrix& m, bool smoothing) {
    paintInto(target, source, m, smoothing, 1.0);
}

void fillTiled(BitmapData& target, const Rect& area, const BitmapData& tile, Point origin) {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height) || area.isEmpty() || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y))
        return;
    // Tiling an image into itself reads from a copy.
    std::unique_ptr<BitmapData> copy;
    // A disposed tile is not copied; wrapping it below yields no surface and the call ends there.
    if (&tile == &target && !tile.disposed()) copy = std::make_unique<BitmapData>(tile);
    CairoSurface surface = wrapBitmap(target);
    CairoSurface tileSurface = wrapBitmapForReading(copy ? *copy : tile);
    if (!surface || !tileSurface) return;
    {
        CairoContext cr(cairo_create(surface.get()));
        CairoPattern pattern(cairo_pattern_create_for_surface(tileSurface.get()));
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
        // Whole-pixel origins copy pixels exactly; fractional ones are interpolated.
        const bool whole = origin.x == std::floor(origin.x) && origin.y == std::floor(origin.y);
        cairo_pattern_set_filter(pattern.get(),
                                 whole ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        cairo_matrix_t cm;
        // The pattern matrix maps target pixels to tile pixels, hence the minus signs: with the
        // origin at (10, 5), target pixel (12, 9) reads tile pixel (2, 4).
        cairo_matrix_init_translate(&cm, -origin.x, -origin.y);
        cairo_pattern_set_matrix(pattern.get(), &cm);
        cairo_set_source(cr.get(), pattern.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        // Keep the rectangle to the target (cairo's fixed-point coordinates have a limited range).
        const double x0 = std::max(area.x, 0.0), y0 = std::max(area.y, 0.0);
        const double x1 = std::min(area.right(), static_cast<double>(target.width()));
        const double y1 = std::min(area.bottom(), static_cast<double>(target.height()));
        // An area wholly outside the target ends up with x1 <= x0 or y1 <= y0 and draws nothing.
        if (x1 > x0 && y1 > y0) {
            cairo_rectangle(cr.get(), x0, y0, x1 - x0, y1 - y0);
            cairo_fill(cr.get());
        }
    }
    cairo_surface_flush(surface.get());
    surface.reset();
    if (!target.transparent()) forceOpaque(target);
}

}  // namespace wh
