/*
 * Turns the text of a transform list into one matrix, and splits a matrix into the position,
 * scales and rotation a display object holds. parseTransform folds the list from left to right
 * into a running product, so the last entry acts on a point first. decompose refuses matrices
 * whose axes are not perpendicular; decomposeSkewed takes those too, at the price of two nested
 * placements. Angles are degrees in the text and in placements, radians only inside the
 * trigonometry.
 */
#include "runtime/content/svg_transform.h"

#include <cmath>
#include <numbers>

#include "runtime/content/svg_number.h"

namespace wh::svg {

namespace {

constexpr double kPi = std::numbers::pi;

Matrix rotation(double deg) {
    // Exact for the right angles artists use most, so no rounding noise turns into skew.
    const double r = std::fmod(deg, 360.0);
    double c = std::cos(r * kPi / 180), s = std::sin(r * kPi / 180);
    // fmod keeps the sign of deg, so r lies between -360 and 360 and each right angle has two
    // spellings: -450 gives -90, hence c = 0, s = -1.
    if (r == 0)
        c = 1, s = 0;
    else if (r == 90 || r == -270)
        c = 0, s = 1;
    else if (r == 180 || r == -180)
        c = -1, s = 0;
    else if (r == 270 || r == -90)
        c = 0, s = -1;
    return {c, s, -s, c, 0, 0};
}

}  // namespace

bool parseTransform(std::string_view text, Matrix& out, std::string& error) {
    Scanner sc(text);
    Matrix result;
    // On a fault, what was read before it still applies (as SVG's path error rule has it).
    auto fail = [&]() {
        error = "bad transform at '" + sc.rest() + "'";
        out = result;
        return false;
    };
    sc.skipSpace();
    while (!sc.atEnd()) {
        std::string name;
        while (!sc.atEnd() &&
               ((sc.peek() >= 'a' && sc.peek() <= 'z') || (sc.peek() >= 'A' && sc.peek() <= 'Z'))) {
            name += sc.peek();
            sc.advance();
        }
        sc.skipSpace();
        if (name.empty() || sc.peek() != '(') return fail();
        sc.advance();
        double v[6] = {};
        int n = 0;
        sc.skipSpace();
        // A list that breaks off before its last ')' keeps that last transform when its values
        // are complete.
        bool unclosed = false;
        while (sc.peek() != ')') {
            if (sc.atEnd()) {
                unclosed = true;
                break;
            }
            // The n == 6 test must come first: it stops a seventh value from being written past
            // the end of v.
            if (n == 6 || !sc.number(v[n])) return fail();
            ++n;
            sc.skipCommaSpace();
        }
        if (!unclosed) sc.advance();
        Matrix m;
        if (name == "matrix" && n == 6) {
            m = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            m = Matrix::translation(v[0], n == 2 ? v[1] : 0);
        } else if (name == "scale" && (n == 1 || n == 2)) {
            m = Matrix::scaling(v[0], n == 2 ? v[1] : v[0]);
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            m = rotation(v[0]);
            if (n == 3) m = Matrix::translation(v[1], v[2]) * m * Matrix::translation(-v[1], -v[2]);
        } else if (name == "skewX" && n == 1) {
            // Only one field is set, so the skews rely on a default Matrix being the identity.
            m.c = std::tan(v[0] * kPi / 180);
        } else if (name == "skewY" && n == 1) {
            // Reached when the values do not complete a known form: "rotate(30 5" has two values
            // and is dropped, while "translate(5" matched above and is kept.
            m.b = std::tan(v[0] * kPi / 180);
        } else if (unclosed) {
            return fail();
        } else {
            error = "bad transform '" + name + "' with " + std::to_string(n) + " values";
            out = result;
            return false;
        }
        for (double f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) {
            if (!std::isfinite(f)) {
                error = "transform out of range";
                out = result;
                return false;
            }
        }
        // Two finite matrices can still overflow when multiplied, as two scales of 1e200 do, so
        // the product is checked before it replaces result.
        const Matrix next = result * m;
        for (double f : {next.a, next.b, next.c, next.d, next.tx, next.ty}) {
            if (!std::isfinite(f)) {
                error = "transform out of range";
                out = result;
                return false;
            }
        }
        result = next;
        // Comes after the update of result, so that fail() hands out the unclosed transform as
        // well.
        if (unclosed) return fail();
        sc.skipCommaSpace();
    }
    out = result;
    return true;
}

bool decompose(const Matrix& m, Placement& out) {
    const double lenX = std::hypot(m.a, m.b);
    const double lenY = std::hypot(m.c, m.d);
    const double det = m.determinant();
    // Perpendicular axes within the precision that editors write numbers with.
    if (std::fabs(m.a * m.c + m.b * m.d) > 1e-6 * std::max(lenX * lenY, 1e-12) &&
        lenX * lenY > 1e-12)
        return false;
    Placement p;
    p.x = m.tx;
    p.y = m.ty;
    double theta = 0;
    // With a mirror both scaleX and the direction of the x axis are negated, which cancels out and
    // leaves scaleY positive. For a = 1, d = -1: scaleX = -1, scaleY = -1 / -1 = 1, rotation 180.
    if (lenX > 1e-12) {
        p.scaleX = det < 0 ? -lenX : lenX;
        theta = det < 0 ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a);
        p.scaleY = det / p.scaleX;
    } else {
        // The x axis collapsed: take the rotation from the y axis.
        p.scaleX = 0;
        p.scaleY = lenY;
        // Rotation by theta sends the y axis to (-sin, cos), hence -c and d.
        theta = std::atan2(-m.c, m.d);
    }
    double deg = theta * 180 / kPi;
    if (std::fabs(deg) < 1e-9) deg = 0;
    // Keeps the rotation above -180 and up to 180.
    if (deg <= -180) deg += 360;
    p.rotation = deg;
    // Snap values that rounding left a hair away from whole numbers.
    auto snap = [](double& v) {
        const double r = std::floor(v + 0.5);
        if (std::fabs(v - r) < 1e-9) v = r;
    };
    snap(p.scaleX);
    snap(p.scaleY);
    snap(p.rotation);
    out = p;
    return true;
}

void place(DisplayObject& object, const Placement& p) {
    object.x = p.x;
    object.y = p.y;
    object.scaleX = p.scaleX;
    object.scaleY = p.scaleY;
    object.rotation = p.rotation;
}

}  // namespace wh::svg

namespace wh::svg {

void decomposeSkewed(const Matrix& m, Placement& outer, Placement& inner) {
    // Singular values: m = rotate(phi) * scale(sx, sy) * rotate(theta).
    const double e = (m.a + m.d) / 2, f = (m.a - m.d) / 2;
    // e and h hold the rotating part of m, f and g the mirroring part. For a = 1, b = 0, c = 1, d
    // = 1: q is about 1.118 and r = 0.5, so the scales are 1.618 and 0.618, whose product is the
    // determinant 1. When r exceeds q, scaleY turns negative.
    const double g = (m.b + m.c) / 2, h = (m.b - m.c) / 2;
    const double q = std::hypot(e, h), r = std::hypot(f, g);
    const double a1 = std::atan2(g, f), a2 = std::atan2(h, e);
    outer = Placement();
    outer.x = m.tx;
    outer.y = m.ty;
    outer.scaleX = q + r;
    outer.scaleY = q - r;
    outer.rotation = (a2 + a1) / 2 * 180 / kPi;
    inner = Placement();
    inner.rotation = (a2 - a1) / 2 * 180 / kPi;
}

}  // namespace wh::svg
