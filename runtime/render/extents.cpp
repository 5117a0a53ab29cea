/*
 * Estimates the box of device pixels a display object can touch, without drawing it. deviceExtents
 * walks down containers, multiplying the matrices on the way, and the leaves add their corners or
 * padded path points to one shared BoundsBuilder. Clips are not looked at, so the box can be
 * larger than what shows.
 */
#include <algorithm>
#include <cmath>

#include "runtime/render/painter.h"

namespace wh {

namespace {

void addPadded(BoundsBuilder& out, Point p, double pad) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    out.add(p.x - pad, p.y - pad);
    out.add(p.x + pad, p.y + pad);
}

// An upper bound of how much the matrix can stretch a length (its Frobenius norm).
double maxStretch(const Matrix& m) {
    // Scaling by 2 both ways gives sqrt(8), about 2.83: more than the true 2, never less.
    return std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d);
}

void addBox(BoundsBuilder& out, const Matrix& m, double w, double h) {
    // Under rotation or skew any corner can be the outermost, so all four are added.
    for (Point p : {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}})
        addPadded(out, m.apply(p), 0);
}

}  // namespace

bool itemExtents(const ShapeItem& item, const Matrix& m, BoundsBuilder& out) {
    const bool hasFill = item.fill.kind != Paint::Kind::None;
    const bool hasStroke = item.stroke.kind != Paint::Kind::None && item.strokeWidth > 0;
    if ((!hasFill && !hasStroke) || item.path.empty()) return false;
    const Matrix im = m * item.transform;
    double pad = 0;
    if (hasStroke) {
        // Miter joins reach out miterLimit half-widths at most, square caps sqrt(2).
        double reach = item.lineJoin == LineJoin::Miter ? std::max(item.miterLimit, 1.0) : 1.0;
        if (item.lineCap == LineCap::Square) reach = std::max(reach, std::sqrt(2.0));
        // With an identity matrix, width 4 and miter limit 10, this is 2 * 10 * 1.41, about 28
        // pixels.
        pad = item.strokeWidth / 2 * reach * maxStretch(im);
        if (!std::isfinite(pad)) return false;
    }
    for (const PathCommand& cmd : item.path.commands) {
        const int n = cmd.op == PathCommand::Op::CubicTo ? 3
                      : cmd.op == PathCommand::Op::Close ? 0
                                                         : 1;
        // A cubic curve stays within the hull of its control points, so adding them covers it
        // without solving for its extremes.
        for (int i = 0; i < n; ++i) addPadded(out, im.apply(cmd.p[i]), pad);
    }
    return out.any;
}

bool deviceExtents(const DisplayObject& object, const Matrix& m, BoundsBuilder& out) {
    bool any = false;
    if (auto* c = dynamic_cast<const Container*>(&object)) {
        for (const auto& child : c->children()) {
            // The recursive call stands left of the || so that it runs for every shown child; the
            // other way round, children after the first hit would be skipped.
            if (child && child->visible && child->alpha > 0)
                any = deviceExtents(*child, m * child->localMatrix(), out) || any;
        }
    } else if (auto* s = dynamic_cast<const Shape*>(&object)) {
        for (const ShapeItem& item : s->items) any = itemExtents(item, m, out) || any;
    } else if (auto* b = dynamic_cast<const Bitmap*>(&object)) {
        if (b->bitmapData && !b->bitmapData->disposed()) {
            addBox(out, m, b->bitmapData->width(), b->bitmapData->height());
            any = true;
        }
    } else if (auto* p = dynamic_cast<const PackedBitmap*>(&object)) {
        if (p->pixels && !p->pixels->disposed()) {
            addBox(out, m, p->pixels->width(), p->pixels->height());
            any = true;
        }
    } else if (auto* t = dynamic_cast<const TextField*>(&object)) {
        addBox(out, m, t->width, t->height);
        any = true;
    }
    return any && out.any;
}

}  // namespace wh
