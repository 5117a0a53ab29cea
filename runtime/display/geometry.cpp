/*
 * Does the affine arithmetic and box building that bounds and hit tests rest on. Matrices are
 * plain values, and each operation returns a new one. Boxes grow point by point in a
 * BoundsBuilder, so corners may come in any order.
 */
#include "runtime/display/geometry.h"

#include <algorithm>
#include <cmath>

namespace wh {

void BoundsBuilder::add(double px, double py) {
    // The first point seeds all four limits; starting from the zeros would pull the origin into
    // every box.
    if (!any) {
        any = true;
        minX = maxX = px;
        minY = maxY = py;
        return;
    }
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
}

void BoundsBuilder::add(const Rect& r) {
    add(r.x, r.y);
    add(r.right(), r.bottom());
}

Rect BoundsBuilder::rect() const {
    if (!any) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

Matrix Matrix::rotationDegrees(double deg) {
    // Quarter turns are made exact so that 90 degrees does not leave a 6e-17 shear behind.
    double cs = 0;
    double sn = 0;
    double turns = deg / 90.0;
    if (std::isfinite(turns) && turns == std::floor(turns)) {
        // fmod keeps the dividend's sign, so -90 degrees gives -1, which becomes 3: cosine 0, sine
        // -1.
        long q = static_cast<long>(std::fmod(turns, 4.0));
        if (q < 0) q += 4;
        static constexpr double kCos[4] = {1, 0, -1, 0};
        static constexpr double kSin[4] = {0, 1, 0, -1};
        cs = kCos[q];
        sn = kSin[q];
    } else {
        double rad = deg * (3.14159265358979323846 / 180.0);
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    return {cs, sn, -sn, cs, 0, 0};
}

Matrix Matrix::operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix Matrix::inverted() const {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) return {};
    // The last two terms undo the translation: scale 2 with tx 10 has determinant 4 and yields tx
    // -20 / 4 = -5.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect Matrix::transformRect(const Rect& r) const {
    // All four corners are needed, since a turn can make any of them extreme.
    BoundsBuilder bb;
    bb.add(apply({r.x, r.y}).x, apply({r.x, r.y}).y);
    Point p = apply({r.right(), r.y});
    bb.add(p.x, p.y);
    p = apply({r.x, r.bottom()});
    bb.add(p.x, p.y);
    p = apply({r.right(), r.bottom()});
    bb.add(p.x, p.y);
    return bb.rect();
}

}  // namespace wh
