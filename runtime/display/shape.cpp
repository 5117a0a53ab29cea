#include "runtime/display/shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wh {

namespace {

constexpr int kMaxCurveDepth = 16;

// Splits the cubic until each piece lies within `tolerance` of its chord, then emits the piece
// ends. The flatness bound is the usual one on the control points' offsets from the chord's
// thirds; NaN coordinates stop the recursion instead of running it to the depth limit.
void flattenCubic(Point p0, Point p1, Point p2, Point p3, double tolerance, int depth,
                  std::vector<Point>& out) {
    double ux = 3 * p1.x - 2 * p0.x - p3.x;
    double uy = 3 * p1.y - 2 * p0.y - p3.y;
    double vx = 3 * p2.x - p0.x - 2 * p3.x;
    double vy = 3 * p2.y - p0.y - 2 * p3.y;
    double flatness = std::max(ux * ux, vx * vx) + std::max(uy * uy, vy * vy);
    if (depth >= kMaxCurveDepth || !(flatness > 16 * tolerance * tolerance)) {
        out.push_back(p3);
        return;
    }
    auto mid = [](Point a, Point b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    Point p01 = mid(p0, p1);
    Point p12 = mid(p1, p2);
    Point p23 = mid(p2, p3);
    Point p012 = mid(p01, p12);
    Point p123 = mid(p12, p23);
    Point m = mid(p012, p123);
    flattenCubic(p0, p01, p012, m, tolerance, depth + 1, out);
    flattenCubic(m, p123, p23, p3, tolerance, depth + 1, out);
}

// How much the matrix can stretch a length at most (the larger singular value).
double maxScale(const Matrix& m) {
    double p = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    double q = m.determinant();
    double disc = std::sqrt(std::max(0.0, p * p / 4 - q * q));
    return std::sqrt(std::max(0.0, p / 2 + disc));
}

// Tolerance in path units that keeps the flattening within `tolerance` after `m`.
double pathTolerance(const Matrix& m, double tolerance) {
    double s = maxScale(m);
    if (!(s > 1e-12) || !std::isfinite(s)) return tolerance;
    return tolerance / s;
}

constexpr double kTolerance = 0.05;

// Winding number of the closed polygons around p (edges crossing the horizontal ray to +x).
// The half-open rule on y counts a vertex once. A polygon whose box the ray cannot cross (p.y
// outside [top, bottom), or p at or right of its right side) is passed over.
void windAround(const std::vector<std::vector<Point>>& polys, const std::vector<Rect>& boxes,
                Point p, int& winding, int& crossings) {
    winding = 0;
    crossings = 0;
    for (size_t k = 0; k < polys.size(); ++k) {
        const Rect& box = boxes[k];
        if (p.y < box.y || p.y >= box.y + box.height || p.x >= box.x + box.width) continue;
        const std::vector<Point>& poly = polys[k];
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            Point a = poly[i];
            Point b = poly[i + 1 < n ? i + 1 : 0];
            bool upward = a.y <= p.y && b.y > p.y;
            bool downward = b.y <= p.y && a.y > p.y;
            if (!upward && !downward) continue;
            double t = (p.y - a.y) / (b.y - a.y);
            double xCross = a.x + t * (b.x - a.x);
            if (xCross > p.x) {
                ++crossings;
                winding += upward ? 1 : -1;
            }
        }
    }
}

// Adds the extremes of one coordinate of a cubic (values q0..q3 along t) for t in (0, 1), where
// the derivative vanishes.
void cubicExtremes(double q0, double q1, double q2, double q3, double* roots, int& count) {
    // d/dt of the Bernstein form, divided by 3: a t^2 + b t + c
    double a = -q0 + 3 * q1 - 3 * q2 + q3;
    double b = 2 * (q0 - 2 * q1 + q2);
    double c = q1 - q0;
    auto keep = [&](double t) {
        if (t > 0 && t < 1) roots[count++] = t;
    };
    if (std::abs(a) < 1e-12 * (std::abs(b) + std::abs(c) + 1e-300)) {
        if (b != 0) keep(-c / b);
        return;
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0) return;
    double sq = std::sqrt(disc);
    keep((-b + sq) / (2 * a));
    keep((-b - sq) / (2 * a));
}

Point cubicAt(Point p0, Point p1, Point p2, Point p3, double t) {
    double u = 1 - t;
    double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
            w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y};
}

}  // namespace

// An affine map keeps a cubic a cubic, so the transformed control points give the transformed
// curve.
void addPathBounds(const Path& path, const Matrix& m, BoundsBuilder& out) {
    Point start = m.apply({0, 0});
    Point pen = start;
    bool penAdded = false;
    auto addPen = [&] {
        if (!penAdded) out.add(pen.x, pen.y);
        penAdded = true;
    };
    for (const PathCommand& c : path.commands) {
        switch (c.op) {
            case PathCommand::Op::MoveTo:
                start = pen = m.apply(c.p[0]);
                penAdded = false;
                break;
            case PathCommand::Op::LineTo:
                addPen();
                pen = m.apply(c.p[0]);
                out.add(pen.x, pen.y);
                break;
            case PathCommand::Op::CubicTo: {
                addPen();
                Point p1 = m.apply(c.p[0]);
                Point p2 = m.apply(c.p[1]);
                Point p3 = m.apply(c.p[2]);
                double roots[4];
                int count = 0;
                cubicExtremes(pen.x, p1.x, p2.x, p3.x, roots, count);
                cubicExtremes(pen.y, p1.y, p2.y, p3.y, roots, count);
                for (int i = 0; i < count; ++i) {
                    Point e = cubicAt(pen, p1, p2, p3, roots[i]);
                    out.add(e.x, e.y);
                }
                out.add(p3.x, p3.y);
                pen = p3;
                break;
            }
            case PathCommand::Op::Close:
                // Drawing after a close starts again from the subpath's start, already counted.
                pen = start;
                break;
        }
    }
}

std::shared_ptr<const ClipRegion> transformedClip(const std::shared_ptr<const ClipRegion>& region,
                                                  const Matrix& m) {
    if (!region || m == Matrix()) return region;
    auto out = std::make_shared<ClipRegion>(*region);
    out->transform = m * region->transform;
    out->next = transformedClip(region->next, m);
    return out;
}

std::shared_ptr<const ClipRegion> chainedClip(const std::shared_ptr<const ClipRegion>& first,
                                              const std::shared_ptr<const ClipRegion>& then) {
    if (!first) return then;
    if (!then) return first;
    auto out = std::make_shared<ClipRegion>(*first);
    out->next = chainedClip(first->next, then);
    return out;
}

bool ClipRegion::bounds(const Matrix& m, Rect& out) const {
    BoundsBuilder bb;
    const Matrix toTarget = m * transform;
    for (const Part& part : parts) addPathBounds(part.path, toTarget * part.transform, bb);
    if (!bb.any) return false;
    Rect r = bb.rect();
    if (next) {
        Rect further;
        if (!next->bounds(m, further)) return false;
        const double x0 = std::max(r.x, further.x), y0 = std::max(r.y, further.y);
        const double x1 = std::min(r.right(), further.right());
        const double y1 = std::min(r.bottom(), further.bottom());
        if (x1 < x0 || y1 < y0) return false;
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    out = r;
    return true;
}

std::vector<std::vector<Point>> Path::flatten(double tolerance) const {
    if (!(tolerance > 1e-9)) tolerance = 1e-9;
    std::vector<std::vector<Point>> polys;
    std::vector<Point> current;
    Point start{0, 0};
    Point pen{0, 0};
    bool drawn = false;  // the subpath has more than its starting point
    auto finish = [&] {
        if (drawn) polys.push_back(std::move(current));
        current.clear();
        drawn = false;
    };
    auto ensureStarted = [&] {
        if (current.empty()) current.push_back(pen);
    };
    for (const PathCommand& c : commands) {
        switch (c.op) {
            case PathCommand::Op::MoveTo:
                finish();
                start = pen = c.p[0];
                current.push_back(pen);
                break;
            case PathCommand::Op::LineTo:
                ensureStarted();
                pen = c.p[0];
                current.push_back(pen);
                drawn = true;
                break;
            case PathCommand::Op::CubicTo:
                ensureStarted();
                flattenCubic(pen, c.p[0], c.p[1], c.p[2], tolerance, 0, current);
                pen = c.p[2];
                drawn = true;
                break;
            case PathCommand::Op::Close:
                // A drawing command after a close starts again from the subpath's start.
                finish();
                pen = start;
                break;
        }
    }
    finish();
    return polys;
}

std::unique_ptr<Shape> Shape::rectangle(double rx, double ry, double w, double h, Paint fill) {
    auto shape = std::make_unique<Shape>();
    ShapeItem item;
    item.path.moveTo(rx, ry);
    item.path.lineTo(rx + w, ry);
    item.path.lineTo(rx + w, ry + h);
    item.path.lineTo(rx, ry + h);
    item.path.close();
    item.fill = std::move(fill);
    shape->items.push_back(std::move(item));
    return shape;
}

void Shape::addOwnBounds(const Matrix& m, BoundsBuilder& out) const {
    for (const ShapeItem& item : items) {
        Matrix full = m * item.transform;
        BoundsBuilder ib;
        addPathBounds(item.path, full, ib);
        if (!ib.any) continue;
        // The stroke sweeps a disc of half its width along the path; after the transform the disc
        // is an ellipse reaching sqrt(a^2 + c^2) * r sideways and sqrt(b^2 + d^2) * r down, so the
        // stroked box is the path's box grown by those reaches.
        double half = 0;
        if (item.stroke.kind != Paint::Kind::None && item.strokeWidth > 0) {
            half = item.strokeWidth / 2;
        }
        double ex = half * std::sqrt(full.a * full.a + full.c * full.c);
        double ey = half * std::sqrt(full.b * full.b + full.d * full.d);
        out.add(ib.minX - ex, ib.minY - ey);
        out.add(ib.maxX + ex, ib.maxY + ey);
    }
}

bool Shape::hitsOwnContent(Point local, bool shapeFlag) const {
    if (!shapeFlag) {
        BoundsBuilder bb;
        addOwnBounds({}, bb);
        return bb.any && bb.rect().contains(local.x, local.y);
    }
    return fillContains(local, Matrix{});
}

bool Shape::hitWithMatrix(const Matrix& concatenated, Point rootPoint, bool shapeFlag) const {
    if (!shapeFlag) return DisplayObject::hitWithMatrix(concatenated, rootPoint, shapeFlag);
    if (concatenated.determinant() == 0) return false;
    return fillContains(concatenated.inverted().apply(rootPoint), concatenated);
}

const Shape::Flattened& Shape::flattened(size_t index, double tolerance) const {
    if (flattened_.size() < items.size()) flattened_.resize(items.size());
    const Path& path = items[index].path;
    Flattened& cached = flattened_[index];
    // Commands are plain values: the bytes tell whether the path is the one flattened (a copy
    // that differs only in its padding is flattened once more, which is merely slower).
    const bool same =
        cached.commands.size() == path.commands.size() &&
        (path.commands.empty() || std::memcmp(cached.commands.data(), path.commands.data(),
                                              path.commands.size() * sizeof(PathCommand)) == 0);
    if (cached.tolerance != tolerance || !same) {
        cached.commands = path.commands;
        cached.tolerance = tolerance;
        cached.polys = path.flatten(tolerance);
        cached.boxes.clear();
        BoundsBuilder all;
        for (const auto& poly : cached.polys) {
            BoundsBuilder box;
            for (const Point& q : poly) {
                box.add(q.x, q.y);
                all.add(q.x, q.y);
            }
            cached.boxes.push_back(box.any ? box.rect() : Rect{});
        }
        cached.any = all.any;
        cached.box = all.any ? all.rect() : Rect{};
    }
    return cached;
}

bool Shape::fillContains(Point local, const Matrix& toRoot) const {
    for (size_t index = 0; index < items.size(); ++index) {
        const ShapeItem& item = items[index];
        if (item.fill.kind == Paint::Kind::None) continue;
        if (item.transform.determinant() == 0) continue;
        Point p = item.transform.inverted().apply(local);
        // Flatten finely enough for the size the outline has on the stage.
        const Flattened& outline =
            flattened(index, pathTolerance(toRoot * item.transform, kTolerance));
        if (!outline.any || !outline.box.contains(p.x, p.y)) continue;
        int winding = 0;
        int crossings = 0;
        windAround(outline.polys, outline.boxes, p, winding, crossings);
        bool inside = item.fillRule == FillRule::EvenOdd ? (crossings % 2) == 1 : winding != 0;
        if (inside) return true;
    }
    return false;
}

}  // namespace wh
