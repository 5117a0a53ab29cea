#include "runtime/content/svg_marker.h"

#include <cmath>
#include <numbers>

namespace wh::svg {

namespace {

constexpr double kPi = std::numbers::pi;

bool isZero(Point v) {
    return std::fabs(v.x) < 1e-12 && std::fabs(v.y) < 1e-12;
}

Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

// The first direction of the list that is not zero (a zero vector when all are).
Point firstDirection(std::initializer_list<Point> candidates) {
    for (Point p : candidates)
        if (!isZero(p)) return p;
    return {0, 0};
}

// A segment's directions where it leaves its start and where it reaches its end.
struct Segment {
    Point in, out;  // out: at the start; in: at the end
};

// The directions at a vertex: the one it is reached in and the one it is left in (zero when
// absent).
struct Vertex {
    Point at;
    Point in{0, 0}, out{0, 0};
};

double meanAngle(Point in, Point out) {
    if (isZero(in) && isZero(out)) return 0;
    if (isZero(in)) return std::atan2(out.y, out.x) * 180 / kPi;
    if (isZero(out)) return std::atan2(in.y, in.x) * 180 / kPi;
    const double a = std::atan2(in.y, in.x), b = std::atan2(out.y, out.x);
    double d = b - a;
    while (d > kPi) d -= 2 * kPi;
    while (d <= -kPi) d += 2 * kPi;
    return (a + d / 2) * 180 / kPi;
}

class Walker {
  public:
    std::vector<Vertex> vertices;

    void move(Point p) {
        start_ = vertices.size();
        startPoint_ = p;
        current_ = p;
        vertices.push_back({p});
    }
    void segment(Point end, Segment s) {
        if (vertices.empty()) move(current_);
        vertices.back().out = s.out;
        vertices.push_back({end, s.in, {0, 0}});
        current_ = end;
    }
    void close() {
        if (vertices.empty()) return;
        const Point d = minus(startPoint_, current_);
        if (!isZero(d) || vertices.size() - start_ == 1)
            segment(startPoint_, {d, d});
        else
            vertices.push_back({startPoint_, vertices.back().in, {0, 0}});
        // The closed subpath's ends meet: each takes the other's direction.
        Vertex& first = vertices[start_];
        Vertex& last = vertices.back();
        last.out = first.out;
        first.in = last.in;
        current_ = startPoint_;
    }
    Point current() const { return current_; }

  private:
    size_t start_ = 0;
    Point startPoint_{0, 0}, current_{0, 0};
};

}  // namespace

std::vector<MarkerVertex> markerVertices(const Path& path) {
    Walker w;
    for (const PathCommand& c : path.commands) {
        const Point from = w.current();
        switch (c.op) {
            case PathCommand::Op::MoveTo:
                w.move(c.p[0]);
                break;
            case PathCommand::Op::LineTo: {
                const Point d = minus(c.p[0], from);
                w.segment(c.p[0], {d, d});
                break;
            }
            case PathCommand::Op::CubicTo: {
                const Point out =
                    firstDirection({minus(c.p[0], from), minus(c.p[1], from), minus(c.p[2], from)});
                const Point in = firstDirection(
                    {minus(c.p[2], c.p[1]), minus(c.p[2], c.p[0]), minus(c.p[2], from)});
                w.segment(c.p[2], {in, out});
                break;
            }
            case PathCommand::Op::Close:
                w.close();
                break;
        }
    }
    std::vector<MarkerVertex> out;
    out.reserve(w.vertices.size());
    for (const Vertex& v : w.vertices) out.push_back({v.at, meanAngle(v.in, v.out)});
    return out;
}

}  // namespace wh::svg
