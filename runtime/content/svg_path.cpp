/*
 * Turns SVG path data and basic shapes into move, line, cubic and close calls on a Path.
 * parsePathData loops over a Scanner, carrying the command in force, the current point, the
 * subpath's start and the last control points from one segment to the next, and emits a segment
 * once its arguments are read. Quadratic curves and arcs are rewritten as cubics by quadTo and
 * appendArc, and the rounded shapes are built from the same arcs. When the data is faulty, the
 * segments before the fault remain in the Path.
 */
#include "runtime/content/svg_path.h"

#include <cmath>
#include <numbers>

#include "runtime/content/svg_number.h"

namespace wh::svg {

namespace {

constexpr double kPi = std::numbers::pi;

// Expects an upper-case letter. The -1 also serves the parser as the test for "not a command",
// which 0 for Z must stay distinct from.
int argumentCount(char command) {
    switch (command) {
        case 'M':
        case 'L':
        case 'T':
            return 2;
        case 'H':
        case 'V':
            return 1;
        case 'C':
            return 6;
        case 'S':
        case 'Q':
            return 4;
        case 'A':
            return 7;
        case 'Z':
            return 0;
        default:
            return -1;
    }
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Each cubic control lies two thirds of the way from its end point to the quadratic control, which
// gives exactly the same curve. From (0,0) by (3,3) to (6,0), the controls are (2,2) and (4,2).
void quadTo(Path& out, Point from, Point control, Point to) {
    out.cubicTo(from.x + 2.0 / 3.0 * (control.x - from.x),
                from.y + 2.0 / 3.0 * (control.y - from.y), to.x + 2.0 / 3.0 * (control.x - to.x),
                to.y + 2.0 / 3.0 * (control.y - to.y), to.x, to.y);
}

}  // namespace

void appendArc(Path& out, Point from, double rx, double ry, double xAxisRotationDeg, bool largeArc,
               bool sweep, Point to) {
    // Coinciding ends leave the centre undefined, so nothing is drawn; a full turn has to be split
    // into several arcs.
    if (from.x == to.x && from.y == to.y) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        out.lineTo(to.x, to.y);
        return;
    }
    const double phi = xAxisRotationDeg * kPi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // Endpoint to centre parameterisation.
    const double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    const double x1p = cosPhi * dx + sinPhi * dy;
    const double y1p = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    // Radii too small to reach both ends grow by the same factor until they just do. For ends 10
    // apart and both radii 4, lambda is 25/16, so both become 5.
    if (lambda > 1) {
        const double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    // After that scaling num is zero but for rounding, and may come out slightly negative; the
    // test keeps the square root from giving NaN and puts the centre midway between the ends.
    double coef = (den > 0 && num > 0) ? std::sqrt(num / den) : 0;
    // Two ellipses pass through both ends, with centres on opposite sides of the chord; the two
    // flags together choose one.
    if (largeArc == sweep) coef = -coef;
    const double cxp = coef * rx * y1p / ry;
    const double cyp = -coef * ry * x1p / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (from.x + to.x) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (from.y + to.y) / 2;

    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    const double theta1 = angle(1, 0, ux, uy);
    double delta = angle(ux, uy, vx, vy);
    // atan2 yields the shorter turn, so a full turn is added or taken off when its direction
    // contradicts the sweep flag: +90 degrees without sweep becomes -270.
    if (!sweep && delta > 0) delta -= 2 * kPi;
    if (sweep && delta < 0) delta += 2 * kPi;

    // One cubic covers at most a quarter turn, so 270 degrees takes three. The small subtraction
    // keeps a quarter that rounding made slightly too large from being split in two, and the
    // minimum of one avoids dividing by zero.
    const int segments =
        std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9)));
    const double step = delta / segments;
    // Handle length as a fraction of the derivative, about 0.5523 for a quarter turn. It is
    // negative for a negative step, so the handles still point along the direction of travel.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto pointAt = [&](double t) {
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        return Point{cosPhi * ex - sinPhi * ey + cx, sinPhi * ex + cosPhi * ey + cy};
    };
    auto derivativeAt = [&](double t) {
        const double ex = -rx * std::sin(t), ey = ry * std::cos(t);
        return Point{cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey};
    };
    double t = theta1;
    for (int i = 0; i < segments; ++i) {
        const double t2 = t + step;
        const Point p1 = pointAt(t), d1 = derivativeAt(t);
        const Point d2 = derivativeAt(t2);
        // The last end point is exactly the requested one, free of rounding drift.
        const Point p2 = (i == segments - 1) ? to : pointAt(t2);
        out.cubicTo(p1.x + k * d1.x, p1.y + k * d1.y, p2.x - k * d2.x, p2.y - k * d2.y, p2.x, p2.y);
        t = t2;
    }
}

// The radii are used as given: with rx above w/2 or ry above h/2 the straight edges would run
// backwards. If either radius is zero or less, all corners are square.
void appendRect(Path& out, double x, double y, double w, double h, double rx, double ry) {
    if (rx <= 0 || ry <= 0) {
        out.moveTo(x, y);
        out.lineTo(x + w, y);
        out.lineTo(x + w, y + h);
        out.lineTo(x, y + h);
        out.close();
        return;
    }
    out.moveTo(x + rx, y);
    out.lineTo(x + w - rx, y);
    appendArc(out, {x + w - rx, y}, rx, ry, 0, false, true, {x + w, y + ry});
    out.lineTo(x + w, y + h - ry);
    appendArc(out, {x + w, y + h - ry}, rx, ry, 0, false, true, {x + w - rx, y + h});
    out.lineTo(x + rx, y + h);
    appendArc(out, {x + rx, y + h}, rx, ry, 0, false, true, {x, y + h - ry});
    out.lineTo(x, y + ry);
    appendArc(out, {x, y + ry}, rx, ry, 0, false, true, {x + rx, y});
    out.close();
}

// Drawn as four quarters, because a single arc back to its own start would draw nothing.
void appendEllipse(Path& out, double cx, double cy, double rx, double ry) {
    out.moveTo(cx + rx, cy);
    appendArc(out, {cx + rx, cy}, rx, ry, 0, false, true, {cx, cy + ry});
    appendArc(out, {cx, cy + ry}, rx, ry, 0, false, true, {cx - rx, cy});
    appendArc(out, {cx - rx, cy}, rx, ry, 0, false, true, {cx, cy - ry});
    appendArc(out, {cx, cy - ry}, rx, ry, 0, false, true, {cx + rx, cy});
    out.close();
}

bool parsePathData(std::string_view data, Path& out, std::string& error) {
    Scanner sc(data);
    Point current, start;
    Point lastCubicControl, lastQuadControl;
    char command = 0;       // the command in force (may repeat implicitly)
    char previous = 0;      // the upper-case command of the last segment drawn
    bool needMove = false;  // after a close, a drawing command starts a new subpath here

    auto fail = [&]() {
        error = "bad path data at '" + sc.rest() + "'";
        return false;
    };

    sc.skipSpace();
    if (sc.atEnd()) return true;  // an empty path draws nothing
    while (true) {
        sc.skipSpace();
        if (sc.atEnd()) break;
        const char c = sc.peek();
        // A letter sets a new command; a number repeats the one in force. The data must open with
        // a move, and numbers directly after a Z are refused because it takes none.
        if (argumentCount(upper(c)) >= 0) {
            if (command == 0 && upper(c) != 'M') return fail();
            command = c;
            sc.advance();
        } else if (!sc.atNumber() || command == 0 || upper(command) == 'Z') {
            return fail();
        }
        const char op = upper(command);
        const bool relative = command != op;
        if (op == 'Z') {
            out.close();
            current = start;
            previous = 'Z';
            needMove = true;
            continue;
        }
        // One set of arguments.
        const size_t count = static_cast<size_t>(argumentCount(op));
        double a[7] = {};
        bool flags[2] = {};
        sc.skipSpace();
        for (size_t i = 0; i < count; ++i) {
            if (i > 0) sc.skipCommaSpace();
            // Flags are read as single characters since they may be written without separators: in
            // "0110 10" the flags are 0 and 1, and the end point is (10,10).
            bool ok = (op == 'A' && (i == 3 || i == 4)) ? sc.flag(flags[i - 3]) : sc.number(a[i]);
            if (!ok) return fail();
        }
        // The offset is fixed before the segment changes the current point, so all points of a
        // relative curve count from the segment's start, not from each other.
        const double ox = relative ? current.x : 0, oy = relative ? current.y : 0;
        if (needMove && op != 'M') {
            out.moveTo(start.x, start.y);
        }
        needMove = false;
        switch (op) {
            case 'M':
                current = {a[0] + ox, a[1] + oy};
                start = current;
                out.moveTo(current.x, current.y);
                // Further pairs are lines.
                command = relative ? 'l' : 'L';
                break;
            case 'L':
                current = {a[0] + ox, a[1] + oy};
                out.lineTo(current.x, current.y);
                break;
            case 'H':
                current.x = a[0] + ox;
                out.lineTo(current.x, current.y);
                break;
            case 'V':
                current.y = a[0] + oy;
                out.lineTo(current.x, current.y);
                break;
            case 'C': {
                const Point c2{a[2] + ox, a[3] + oy};
                out.cubicTo(a[0] + ox, a[1] + oy, c2.x, c2.y, a[4] + ox, a[5] + oy);
                lastCubicControl = c2;
                current = {a[4] + ox, a[5] + oy};
                break;
            }
            case 'S': {
                Point c1 = current;
                // The first control mirrors the previous one through the current point, but only
                // straight after another cubic; otherwise it is the current point itself. At
                // (10,0) with the last control at (8,3), it becomes (12,-3).
                if (previous == 'C' || previous == 'S')
                    c1 = {2 * current.x - lastCubicControl.x, 2 * current.y - lastCubicControl.y};
                const Point c2{a[0] + ox, a[1] + oy};
                out.cubicTo(c1.x, c1.y, c2.x, c2.y, a[2] + ox, a[3] + oy);
                lastCubicControl = c2;
                current = {a[2] + ox, a[3] + oy};
                break;
            }
            case 'Q': {
                const Point q{a[0] + ox, a[1] + oy};
                const Point to{a[2] + ox, a[3] + oy};
                quadTo(out, current, q, to);
                lastQuadControl = q;
                current = to;
                break;
            }
            case 'T': {
                Point q = current;
                if (previous == 'Q' || previous == 'T')
                    q = {2 * current.x - lastQuadControl.x, 2 * current.y - lastQuadControl.y};
                const Point to{a[0] + ox, a[1] + oy};
                quadTo(out, current, q, to);
                // The derived control is kept too, so that a run of T commands goes on mirroring
                // from one to the next.
                lastQuadControl = q;
                current = to;
                break;
            }
            case 'A': {
                const Point to{a[5] + ox, a[6] + oy};
                appendArc(out, current, a[0], a[1], a[2], flags[0], flags[1], to);
                current = to;
                break;
            }
        }
        // Holds the operation just drawn, not the command in force, which a move has already
        // changed to a line. S and T rely on it to ignore controls left from earlier segments.
        previous = op;
        sc.skipCommaSpace();
    }
    return true;
}

}  // namespace wh::svg
