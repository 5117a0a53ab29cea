#include <algorithm>
#include <cmath>

#include "runtime/render/cairo_bitmap.h"
#include "runtime/render/painter.h"

namespace wh {

namespace {

// Maps a byte to the 0 to 1 range cairo expects: 0x80 at the given shift becomes 128 / 255, about
// 0.502.
double channel(uint32_t argb, int shift) {
    return ((argb >> shift) & 0xFF) / 255.0;
}

// Only the alpha channel is scaled, because cairo takes colours that are not premultiplied and
// does the multiplication itself.
void setSolid(cairo_t* cr, uint32_t argb, double alpha) {
    cairo_set_source_rgba(cr, channel(argb, 16), channel(argb, 8), channel(argb, 0),
                          channel(argb, 24) * alpha);
}

cairo_extend_t extendFor(Paint::Spread spread) {
    switch (spread) {
        case Paint::Spread::Reflect:
            return CAIRO_EXTEND_REFLECT;
        case Paint::Spread::Repeat:
            return CAIRO_EXTEND_REPEAT;
        case Paint::Spread::Pad:
            break;
    }
    return CAIRO_EXTEND_PAD;
}

bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Pattern space is the gradient's own space: the pattern matrix maps user (path) coordinates
// into it, the inverse of the gradient transform.
bool setPatternMatrix(cairo_pattern_t* pattern, const Matrix& gradientTransform) {
    // A transform without an inverse makes the paint draw nothing. With a transform that doubles
    // sizes, the inverse halves: path x = 100 looks up x = 50 in the gradient.
    if (!usableMatrix(gradientTransform)) return false;
    const Matrix inv = gradientTransform.inverted();
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty);
    cairo_pattern_set_matrix(pattern, &cm);
    return true;
}

bool setGradient(cairo_t* cr, const Paint& paint, double alpha) {
    if (paint.stops.empty()) return false;
    const bool linear = paint.kind == Paint::Kind::LinearGradient;
    const double vx = paint.x2 - paint.x1, vy = paint.y2 - paint.y1;
    // A gradient with no length (or no radius) paints its last colour.
    if ((linear && vx == 0 && vy == 0) || (!linear && !(paint.r > 0))) {
        setSolid(cr, paint.stops.back().color, alpha);
        return true;
    }
    CairoPattern pattern;
    if (linear) {
        pattern.reset(cairo_pattern_create_linear(paint.x1, paint.y1, paint.x2, paint.y2));
    } else {
        // A focus outside the circle stays where it is: cairo then draws the cone that SVG 2
        // describes (transparent outside it), as librsvg and other cairo renderers do. Moving
        // it to just inside the circle would paint the whole shape instead.
        pattern.reset(
            cairo_pattern_create_radial(paint.fx, paint.fy, 0, paint.cx, paint.cy, paint.r));
    }
    if (cairo_pattern_status(pattern.get()) != CAIRO_STATUS_SUCCESS) return false;
    // Offsets never go back: each one is at least the one before (as in SVG).
    double last = 0;
    // Offsets 0.5, 0.2 and 1.4 become 0.5, 0.5 and 1. One that is not finite counts as 0 and is
    // then raised to the offset before it.
    for (const GradientStop& stop : paint.stops) {
        double offset = std::isfinite(stop.offset) ? std::clamp(stop.offset, 0.0, 1.0) : 0.0;
        offset = std::max(offset, last);
        last = offset;
        cairo_pattern_add_color_stop_rgba(pattern.get(), offset, channel(stop.color, 16),
                                          channel(stop.color, 8), channel(stop.color, 0),
                                          channel(stop.color, 24) * alpha);
    }
    cairo_pattern_set_extend(pattern.get(), extendFor(paint.spread));
    if (!setPatternMatrix(pattern.get(), paint.gradientTransform)) return false;
    // Cairo takes its own reference to the pattern, so the source stays valid after the local
    // holder goes away.
    cairo_set_source(cr, pattern.get());
    return true;
}

bool setTiledBitmap(cairo_t* cr, const BitmapData& image, const Matrix& transform,
                    cairo_filter_t filter) {
    CairoSurface surface = wrapBitmapForReading(image);
    if (!surface) return false;
    CairoPattern pattern(cairo_pattern_create_for_surface(surface.get()));
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern.get(), filter);
    if (!setPatternMatrix(pattern.get(), transform)) return false;
    cairo_set_source(cr, pattern.get());
    return true;
}

cairo_line_join_t joinFor(LineJoin j) {
    switch (j) {
        case LineJoin::Round:
            return CAIRO_LINE_JOIN_ROUND;
        case LineJoin::Bevel:
            return CAIRO_LINE_JOIN_BEVEL;
        case LineJoin::Miter:
            break;
    }
    return CAIRO_LINE_JOIN_MITER;
}

cairo_line_cap_t capFor(LineCap c) {
    switch (c) {
        case LineCap::Round:
            return CAIRO_LINE_CAP_ROUND;
        case LineCap::Square:
            return CAIRO_LINE_CAP_SQUARE;
        case LineCap::Butt:
            break;
    }
    return CAIRO_LINE_CAP_BUTT;
}

// A pattern with a negative, infinite or all-zero length draws a solid line, as SVG says.
void setDashes(cairo_t* cr, const std::vector<double>& dashes, double offset) {
    double total = 0;
    for (double d : dashes) {
        if (!std::isfinite(d) || d < 0) return;
        total += d;
    }
    if (!(total > 0) || !std::isfinite(total)) return;
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()),
                   std::isfinite(offset) ? offset : 0);
}

}  // namespace

bool setPaintSource(cairo_t* cr, const Paint& paint, double alpha, bool smoothing,
                    const BitmapData* image) {
    switch (paint.kind) {
        case Paint::Kind::None:
            return false;
        case Paint::Kind::Solid:
            if (((paint.color >> 24) & 0xFF) == 0) return false;
            setSolid(cr, paint.color, alpha);
            return true;
        case Paint::Kind::LinearGradient:
        case Paint::Kind::RadialGradient:
            return setGradient(cr, paint, alpha);
        case Paint::Kind::TiledBitmap:
            return image != nullptr &&
                   setTiledBitmap(cr, *image, paint.gradientTransform,
                                  smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        case Paint::Kind::Pattern:
            break;  // drawn by the painter, which draws the tile first
    }
    return false;
}

// Cairo transforms points as they are added, so the matrix must be set before this call. An empty
// path counts as success.
bool buildPath(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    for (const PathCommand& cmd : path.commands) {
        // Inside the switch, `continue` moves on to the next command, while `break` drops out to
        // the lines that discard the path and report failure.
        switch (cmd.op) {
            case PathCommand::Op::MoveTo:
                if (!finite(cmd.p[0])) break;
                cairo_move_to(cr, cmd.p[0].x, cmd.p[0].y);
                continue;
            case PathCommand::Op::LineTo:
                if (!finite(cmd.p[0])) break;
                cairo_line_to(cr, cmd.p[0].x, cmd.p[0].y);
                continue;
            case PathCommand::Op::CubicTo:
                if (!finite(cmd.p[0]) || !finite(cmd.p[1]) || !finite(cmd.p[2])) break;
                cairo_curve_to(cr, cmd.p[0].x, cmd.p[0].y, cmd.p[1].x, cmd.p[1].y, cmd.p[2].x,
                               cmd.p[2].y);
                continue;
            case PathCommand::Op::Close:
                cairo_close_path(cr);
                continue;
        }
        cairo_new_path(cr);
        return false;
    }
    return true;
}

namespace {

// The largest side of a pattern tile's picture, in pixels: a tile larger on the device is drawn
// at a lower resolution rather than taking more memory.
constexpr double kMaxTileSide = 2048;

}  // namespace

bool Painter::setPatternSource(const Paint& paint, double alpha) {
    const Rect& r = paint.tileRect;
    const double fade =
        alpha * std::clamp(std::isfinite(paint.opacity) ? paint.opacity : 0.0, 0.0, 1.0);
    if (!paint.tile || !(r.width > 0) || !(r.height > 0) || !(fade > 0)) return false;
    cairo_matrix_t cm;
    cairo_get_matrix(cr_, &cm);
    const Matrix toDevice =
        Matrix{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0} * paint.gradientTransform;
    if (!usableMatrix(toDevice)) return false;
    // The tile is drawn at its size on the device, in whole pixels (as librsvg sizes it, so
    // that both draw the same seams); one smaller than a pixel draws nothing.
    double pw = std::floor(r.width * std::hypot(toDevice.a, toDevice.c));
    double ph = std::floor(r.height * std::hypot(toDevice.b, toDevice.d));
    if (!(pw >= 1) || !(ph >= 1)) return false;
    pw = std::min(pw, kMaxTileSide);
    ph = std::min(ph, kMaxTileSide);
    auto tile = std::make_unique<BitmapData>(static_cast<int>(pw), static_cast<int>(ph));
    paintInto(*tile, *paint.tile, Matrix::scaling(pw / r.width, ph / r.height) * paint.tileContent,
              forceSmoothing_, fade);
    const Matrix pixelsToPath = paint.gradientTransform * Matrix::translation(r.x, r.y) *
                                Matrix::scaling(r.width / pw, r.height / ph);
    // Tiles are drawn at the device's resolution: the pixels are only ever moved or turned.
    if (!setTiledBitmap(cr_, *tile, pixelsToPath, CAIRO_FILTER_BILINEAR)) return false;
    tiles_.push_back(std::move(tile));
    return true;
}

bool Painter::setSource(const Paint& paint, double alpha) {
    if (paint.kind == Paint::Kind::Pattern) return setPatternSource(paint, alpha);
    const BitmapData* image = nullptr;
    if (paint.kind == Paint::Kind::TiledBitmap) {
        if (!paint.bitmap || paint.bitmap->disposed()) return false;
        image = &readable(*paint.bitmap);
    }
    return setPaintSource(cr_, paint, alpha, forceSmoothing_, image);
}

void Painter::paintShape(const Shape& s, const Matrix& m, double alpha) {
    // Items are counted by paint kind alone, so one that later turns out to draw nothing can still
    // lead to a layer; that costs time but does not change the picture.
    int drawable = 0;
    for (const ShapeItem& item : s.items) {
        if (item.fill.kind != Paint::Kind::None || item.stroke.kind != Paint::Kind::None)
            ++drawable;
    }
    if (drawable == 0) return;
    if (alpha < 1 && drawable > 1) {
        // The shape's opacity applies to the shape as a whole, overlaps included.
        BoundsBuilder extents;
        if (!deviceExtents(s, m, extents)) return;
        inLayer(extents, alpha, [&] {
            // The items are painted with 1 here because inLayer() applies the opacity to the
            // finished group; passing `alpha` would fade them twice.
            for (const ShapeItem& item : s.items) paintItem(item, m, 1);
        });
        return;
    }
    for (const ShapeItem& item : s.items) paintItem(item, m, alpha);
}

void Painter::paintItem(const ShapeItem& item, const Matrix& m, double alpha) {
    // The item's opacity multiplies the one passed in, so 0.5 and 0.5 give 0.25. An opacity that
    // is not finite counts as 0 and hides the item.
    const double a = alpha * std::clamp(std::isfinite(item.opacity) ? item.opacity : 0.0, 0.0, 1.0);
    if (!(a > 0) || item.path.empty()) return;
    const bool hasFill = item.fill.kind != Paint::Kind::None;
    // A stroke whose width is zero, negative or not finite is dropped, but the item's fill is
    // still drawn.
    const bool hasStroke = item.stroke.kind != Paint::Kind::None && item.strokeWidth > 0 &&
                           std::isfinite(item.strokeWidth);
    if (!hasFill && !hasStroke) return;
    const Matrix im = m * item.transform;
    if (!usableMatrix(im)) return;

    // Fill and stroke fade together (overlap included), and a bitmap paint cannot carry an
    // opacity of its own: both need a layer.
    const bool bitmapPaint = (hasFill && item.fill.kind == Paint::Kind::TiledBitmap) ||
                             (hasStroke && item.stroke.kind == Paint::Kind::TiledBitmap);
    // A stroke covers the fill along its inner half. At opacity 0.5, painting both directly would
    // give 0.75 there; through a layer it stays at 0.5. A single solid or gradient paint carries
    // the opacity in its own colours and needs no layer.
    if (a < 1 && ((hasFill && hasStroke) || bitmapPaint)) {
        BoundsBuilder extents;
        if (itemExtents(item, m, extents))
            inLayer(extents, a, [&] { fillAndStroke(item, im, hasFill, hasStroke, 1); });
        return;
    }
    fillAndStroke(item, im, hasFill, hasStroke, a);
}

void Painter::fillAndStroke(const ShapeItem& item, const Matrix& im, bool hasFill, bool hasStroke,
                            double a) {
    cairo_save(cr_);
    setMatrix(im);
    if (buildPath(cr_, item.path)) {
        if (hasFill && setSource(item.fill, a)) {
            cairo_set_fill_rule(cr_, item.fillRule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                        : CAIRO_FILL_RULE_WINDING);
            cairo_fill_preserve(cr_);
        }
        if (hasStroke && setSource(item.stroke, a)) {
            cairo_set_line_width(cr_, item.strokeWidth);
            cairo_set_line_join(cr_, joinFor(item.lineJoin));
            cairo_set_line_cap(cr_, capFor(item.lineCap));
            cairo_set_miter_limit(cr_, std::isfinite(item.miterLimit) && item.miterLimit >= 1
                                           ? item.miterLimit
                                           : 1.0);
            setDashes(cr_, item.dashes, item.dashOffset);
            cairo_stroke_preserve(cr_);
        }
    }
    cairo_new_path(cr_);
    cairo_restore(cr_);
    tiles_.clear();
}

}  // namespace wh
