#include "runtime/render/painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/render/cairo_bitmap.h"

namespace wh {

bool usableMatrix(const Matrix& m) {
    if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
        !std::isfinite(m.tx) || !std::isfinite(m.ty))
        return false;
    // Cairo puts the whole context into a lasting error state for a matrix it cannot invert;
    // content squeezed below this is invisible anyway.
    const double det = m.determinant();
    // Finite entries can still overflow when multiplied, hence the second check. A uniform scale
    // of 0.001 gives a determinant of 1e-6 and passes; 1e-7 gives 1e-14 and is refused.
    return std::isfinite(det) && std::abs(det) > 1e-12;
}

void Painter::setMatrix(const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr_, &cm);
}

// The copy is made at the first read and kept for the painter's life, so later reads see the
// target as it was then, not what has been painted since.
const BitmapData& Painter::readable(const BitmapData& b) {
    if (&b != target_) return b;
    if (!targetCopy_) targetCopy_ = std::make_unique<BitmapData>(b);
    return *targetCopy_;
}

void Painter::paint(const DisplayObject& object, const Matrix& m, double alpha) {
    // The negated test refuses a NaN opacity as well as zero and negative ones.
    if (!(alpha > 0) || !usableMatrix(m)) return;
    alpha = std::min(alpha, 1.0);
    if (object.clip)
        paintClipped(object, m, alpha);
    else
        paintContent(object, m, alpha);
}

void Painter::paintContent(const DisplayObject& object, const Matrix& m, double alpha) {
    if (auto* c = dynamic_cast<const Container*>(&object)) {
        paintContainer(*c, m, alpha);
    } else if (auto* s = dynamic_cast<const Shape*>(&object)) {
        paintShape(*s, m, alpha);
    } else if (auto* b = dynamic_cast<const Bitmap*>(&object)) {
        paintBitmap(*b, m, alpha);
    } else if (auto* p = dynamic_cast<const PackedBitmap*>(&object)) {
        paintPacked(*p, m, alpha);
    } else if (auto* t = dynamic_cast<const TextField*>(&object)) {
        paintText(*t, m, alpha);
    }
}

void Painter::inLayer(const BoundsBuilder& extents, double alpha,
                      const std::function<void()>& draw) {
    if (!extents.any) return;
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    // Keep the layer to the object's pixels (and inside the current clip, which also keeps huge
    // coordinates away from cairo's fixed-point range).
    double cx0, cy0, cx1, cy1;
    // With the identity matrix set, these extents are device pixels, the unit of `extents`. One
    // pixel of margin is added on each side: 10.3 to 20.2 becomes 9 to 22. If nothing is left
    // inside the clip, draw() is not called.
    cairo_clip_extents(cr_, &cx0, &cy0, &cx1, &cy1);
    const double x0 = std::max(cx0, std::floor(extents.minX) - 1);
    const double y0 = std::max(cy0, std::floor(extents.minY) - 1);
    const double x1 = std::min(cx1, std::ceil(extents.maxX) + 1);
    const double y1 = std::min(cy1, std::ceil(extents.maxY) + 1);
    if (x1 > x0 && y1 > y0) {
        cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
        cairo_clip(cr_);
        cairo_push_group(cr_);
        draw();
        cairo_pop_group_to_source(cr_);
        cairo_identity_matrix(cr_);
        cairo_paint_with_alpha(cr_, alpha);
    }
    cairo_restore(cr_);
}

void Painter::fillRegion(const ClipRegion& region, const Matrix& m) {
    cairo_set_source_rgba(cr_, 0, 0, 0, 1);
    for (const ClipRegion::Part& part : region.parts) {
        const Matrix pm = m * region.transform * part.transform;
        // The parts form a union, so one that cannot be drawn is just left out and the others
        // still count.
        if (!usableMatrix(pm)) continue;
        setMatrix(pm);
        if (!buildPath(cr_, part.path)) continue;
        cairo_set_fill_rule(cr_, part.rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr_);
    }
}

void Painter::paintClipped(const DisplayObject& object, const Matrix& m, double alpha) {
    cairo_save(cr_);
    std::vector<const ClipRegion*> masks;
    bool empty = false;
    // Successive regions intersect: each narrows the clip or adds a mask, and one that covers
    // nothing hides the whole object.
    for (const ClipRegion* r = object.clip.get(); r && !empty; r = r->next.get()) {
        Rect box;
        if (!r->bounds(m, box)) {
            empty = true;
            break;
        }
        if (r->parts.size() > 1) {
            // Keep the groups to the region's box; the mask does the rest.
            cairo_identity_matrix(cr_);
            // The extra 3 makes up for the start moved left and up: a box from 4.6, 10.2 wide,
            // ends at 14.8 and gives a rectangle from 3 to 17.
            cairo_rectangle(cr_, std::floor(box.x) - 1, std::floor(box.y) - 1,
                            std::ceil(box.width) + 3, std::ceil(box.height) + 3);
            cairo_clip(cr_);
            masks.push_back(r);
            continue;
        }
        const ClipRegion::Part& part = r->parts.front();
        const Matrix pm = m * r->transform * part.transform;
        if (!usableMatrix(pm)) {
            empty = true;
            break;
        }
        setMatrix(pm);
        if (!buildPath(cr_, part.path)) {
            empty = true;
            break;
        }
        cairo_set_fill_rule(cr_, part.rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                : CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr_);
    }
    if (!empty && masks.empty()) {
        paintContent(object, m, alpha);
    } else if (!empty) {
        // A popped group is aligned with the matrix in force when it is popped: always the
        // identity here, as when the groups are used.
        cairo_push_group(cr_);
        paintContent(object, m, alpha);
        cairo_identity_matrix(cr_);
        CairoPattern content(cairo_pop_group(cr_));
        // Each round multiplies the content by one more mask, so only pixels inside all the
        // regions survive.
        for (const ClipRegion* r : masks) {
            cairo_push_group(cr_);
            fillRegion(*r, m);
            cairo_identity_matrix(cr_);
            CairoPattern mask(cairo_pop_group(cr_));
            cairo_push_group(cr_);
            cairo_set_source(cr_, content.get());
            cairo_mask(cr_, mask.get());
            content.reset(cairo_pop_group(cr_));
        }
        cairo_identity_matrix(cr_);
        cairo_set_source(cr_, content.get());
        cairo_paint(cr_);
    }
    // The current path is not part of the state cairo_restore() brings back, so it is cleared
    // separately.
    cairo_new_path(cr_);
    cairo_restore(cr_);
}

void Painter::paintContainer(const Container& c, const Matrix& m, double alpha) {
    // `only` ends as the last child counted, which is used when the count is 1: opacity 0.5 over a
    // child of 0.8 is then painted at 0.4.
    int shown = 0;
    const DisplayObject* only = nullptr;
    for (const auto& child : c.children()) {
        if (child && child->visible && child->alpha > 0) {
            ++shown;
            only = child.get();
        }
    }
    if (shown == 0) return;
    auto paintChildren = [&] {
        for (const auto& child : c.children()) {
            if (child && child->visible) paint(*child, m * child->localMatrix(), child->alpha);
        }
    };
    if (alpha >= 1) {
        paintChildren();
    } else if (shown == 1) {
        // One child: its own layer with both opacities is the same picture, without a layer.
        paint(*only, m * only->localMatrix(), alpha * std::min(only->alpha, 1.0));
    } else {
        // Painted one by one at 0.5, two opaque children would reach 0.75 where they overlap; the
        // layer keeps that area at 0.5.
        BoundsBuilder extents;
        if (deviceExtents(c, m, extents)) inLayer(extents, alpha, paintChildren);
    }
}

void Painter::paintBitmap(const Bitmap& b, const Matrix& m, double alpha) {
    if (!b.bitmapData || b.bitmapData->disposed()) return;
    paintImage(readable(*b.bitmapData), m, forceSmoothing_ || b.smoothing, alpha);
}

void Painter::paintImage(const BitmapData& data, const Matrix& m, bool smooth, double alpha) {
    CairoSurface surface = wrapBitmapForReading(data);
    if (!surface) return;
    cairo_save(cr_);
    setMatrix(m);
    CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
    cairo_pattern_set_filter(pattern.get(), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Padding keeps the image's edge pixels crisp up to the (anti-aliased) rectangle edge.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, pattern.get());
    cairo_rectangle(cr_, 0, 0, data.width(), data.height());
    if (alpha >= 1) {
        cairo_fill(cr_);
    } else {
        cairo_clip(cr_);
        cairo_paint_with_alpha(cr_, alpha);
    }
    cairo_restore(cr_);
}

void Painter::paintPacked(const PackedBitmap& b, const Matrix& m, double alpha) {
    PackedPixels* pixels = b.pixels.get();
    if (!pixels || pixels->disposed()) return;
    const bool smooth = forceSmoothing_ || b.smoothing;
    const bool wholePixelShift = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 &&
                                 m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    if (!wholePixelShift) {
        // Scaled, turned or between pixels, each pixel drawn may mix pixels of two tiles: the
        // picture is drawn whole, as it is drawn nowhere else.
        paintImage(pixels->unpacked(), m, smooth, alpha);
        return;
    }
    // Moved by whole pixels, each tile lands on pixels of its own, exactly as the whole
    // picture would: those in the area drawn into are unpacked and drawn, the others let go.
    double x0, y0, x1, y1;
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
    cairo_restore(cr_);
    for (size_t k = 0; k < pixels->tileCount(); ++k) {
        const Rect r = pixels->tileRect(k);
        const double left = m.tx + r.x, top = m.ty + r.y;
        if (left >= x1 || top >= y1 || left + r.width <= x0 || top + r.height <= y0) {
            pixels->release(k);
            continue;
        }
        if (const BitmapData* tile = pixels->tile(k))
            paintImage(*tile, m * Matrix::translation(r.x, r.y), smooth, alpha);
    }
}

namespace {

void paintOnSurface(CairoSurface surface, BitmapData& target, const DisplayObject& source,
                    const Matrix& m, bool smoothing, double alpha) {
    if (!surface) return;
    {
        CairoContext cr(cairo_create(surface.get()));
        // Cairo's image backend rasterises every mode above "fast" with its finest coverage
        // grid; ask for the best explicitly.
        cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
        Painter painter(cr.get(), smoothing, &target);
        painter.paint(source, m, alpha);
    }
    cairo_surface_flush(surface.get());
}

}  // namespace

void paintInto(BitmapData& target, const DisplayObject& source, const Matrix& m, bool smoothing,
               double alpha) {
    CairoSurface surface = wrapBitmap(target);
    if (!surface) return;
    paintOnSurface(std::move(surface), target, source, m, smoothing, alpha);
    if (!target.transparent()) forceOpaque(target);
}

void paintOverOpaque(BitmapData& target, const DisplayObject& source, const Matrix& m,
                     bool smoothing, double alpha) {
    // The painter only draws over (cairo's OVER): alpha 0xFF stays 0xFF.
    paintOnSurface(wrapOpaqueAsArgb(target), target, source, m, smoothing, alpha);
}

}  // namespace wh
