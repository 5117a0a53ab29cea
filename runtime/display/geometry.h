#pragma once
// Points, rectangles and affine matrices in stage units (doubles throughout).

namespace wh {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        return px >= x && px <= right() && py >= y && py <= bottom();
    }
    // Overlap of closed rectangles: touching edges count as overlapping.
    bool intersects(const Rect& o) const {
        return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    bool operator==(const Rect&) const = default;
};

// Accumulates points into a bounding box; empty until the first point.
struct BoundsBuilder {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void add(double px, double py);
    void add(const Rect& r);
    Rect rect() const;  // {0,0,0,0} when nothing was added
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotationDegrees(double deg);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point applyVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // (this * o) applies o first, then this.
    Matrix operator*(const Matrix& o) const;
    Matrix inverted() const;  // identity when the matrix cannot be inverted
    double determinant() const { return a * d - b * c; }
    // Bounds of a rectangle after this transform.
    Rect transformRect(const Rect& r) const;
    bool operator==(const Matrix&) const = default;
};

}  // namespace wh
