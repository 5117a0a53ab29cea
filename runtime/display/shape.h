#pragma once
// Vector art: a list of filled and stroked paths, each with its own transform. Curves are cubic
// Béziers; quadratic curves and arcs are converted to cubics when the art is read.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/bitmap_data.h"
#include "runtime/display/display_object.h"

namespace wh {

struct PathCommand {
    enum class Op { MoveTo, LineTo, CubicTo, Close };
    Op op = Op::MoveTo;
    // MoveTo/LineTo use p[0]; CubicTo uses p[0], p[1] (controls) and p[2] (end).
    Point p[3];
    bool operator==(const PathCommand&) const = default;
};

struct Path {
    std::vector<PathCommand> commands;

    void moveTo(double x, double y) { commands.push_back({PathCommand::Op::MoveTo, {{x, y}}}); }
    void lineTo(double x, double y) { commands.push_back({PathCommand::Op::LineTo, {{x, y}}}); }
    void cubicTo(double x1, double y1, double x2, double y2, double x, double y) {
        commands.push_back({PathCommand::Op::CubicTo, {{x1, y1}, {x2, y2}, {x, y}}});
    }
    void close() { commands.push_back({PathCommand::Op::Close, {}}); }
    bool empty() const { return commands.empty(); }
    // Closed polygons approximating the path (every subpath closed, as a fill sees it), in
    // path coordinates. `tolerance` is the largest distance from the true curve.
    std::vector<std::vector<Point>> flatten(double tolerance = 0.05) const;
};

enum class FillRule { NonZero, EvenOdd };

// The exact box of the path after `m` (curve extremes, not control points). A lone move-to adds
// nothing.
void addPathBounds(const Path& path, const Matrix& m, BoundsBuilder& out);

// An outline that limits what an object draws and what its bounds cover (an SVG clip path):
// the union of its parts, each a path filled with its own rule. `transform` maps the region's
// coordinates to those of the object it clips; `next`, when set, limits further (the object
// shows only where every region of the chain covers it).
struct ClipRegion {
    struct Part {
        Matrix transform;  // from the path's coordinates to the region's
        Path path;
        FillRule rule = FillRule::NonZero;
    };
    Matrix transform;
    std::vector<Part> parts;
    std::shared_ptr<const ClipRegion> next;

    // The box the region covers after `m` (from the clipped object's coordinates); false when
    // it covers nothing at all.
    bool bounds(const Matrix& m, Rect& out) const;
};

// The chain `region` with `m` applied after each region's transform (the same chain for the
// identity).
std::shared_ptr<const ClipRegion> transformedClip(const std::shared_ptr<const ClipRegion>& region,
                                                  const Matrix& m);
// The chain `first` followed by `then`: both limit.
std::shared_ptr<const ClipRegion> chainedClip(const std::shared_ptr<const ClipRegion>& first,
                                              const std::shared_ptr<const ClipRegion>& then);
enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

struct GradientStop {
    double offset = 0;            // 0..1
    uint32_t color = 0xFF000000;  // ARGB, not premultiplied; alpha carries stop-opacity
};

struct Paint {
    enum class Kind { None, Solid, LinearGradient, RadialGradient, TiledBitmap, Pattern };
    enum class Spread { Pad, Reflect, Repeat };
    Kind kind = Kind::None;
    uint32_t color = 0xFF000000;  // Solid: ARGB, not premultiplied
    // Gradients, in the path's coordinates after `gradientTransform`:
    // linear from (x1, y1) to (x2, y2); radial centre (cx, cy), radius r, focus (fx, fy).
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
    double cx = 0, cy = 0, r = 1, fx = 0, fy = 0;
    Matrix gradientTransform;
    Spread spread = Spread::Pad;
    std::vector<GradientStop> stops;
    // TiledBitmap: the image repeated from the path's origin through `gradientTransform`.
    std::shared_ptr<BitmapData> bitmap;
    // Pattern: `tile` drawn (through `tileContent`) into the rectangle `tileRect`, whose top-left
    // corner is the origin of tile coordinates, faded by `opacity`, and repeated; the tiles lie
    // in pattern space, which `gradientTransform` maps to the path's coordinates.
    std::shared_ptr<const DisplayObject> tile;
    Matrix tileContent;
    Rect tileRect;
    double opacity = 1;

    static Paint solid(uint32_t argb) {
        Paint p;
        p.kind = Kind::Solid;
        p.color = argb;
        return p;
    }
};

struct ShapeItem {
    Matrix transform;  // from the path's coordinates to the shape's
    Path path;
    Paint fill;
    FillRule fillRule = FillRule::NonZero;
    Paint stroke;
    double strokeWidth = 1;
    LineJoin lineJoin = LineJoin::Miter;
    LineCap lineCap = LineCap::Butt;
    double miterLimit = 4;
    // Dashes: alternate lengths drawn and skipped along the stroke (empty: a solid line),
    // starting `dashOffset` into the pattern.
    std::vector<double> dashes;
    double dashOffset = 0;
    double opacity = 1;  // multiplies fill and stroke alike
};

class Shape : public DisplayObject {
  public:
    std::vector<ShapeItem> items;

    // Convenience for code-made art: a filled rectangle.
    static std::unique_ptr<Shape> rectangle(double x, double y, double w, double h, Paint fill);

  protected:
    // Bounds include half the stroke width around stroked paths.
    void addOwnBounds(const Matrix& m, BoundsBuilder& out) const override;
    // Shape mode tests the filled outline of every item that has a fill, with its fill rule.
    bool hitsOwnContent(Point local, bool shapeFlag) const override;
    // Shape mode flattens the outlines finely enough for their size on the stage.
    bool hitWithMatrix(const Matrix& concatenated, Point rootPoint, bool shapeFlag) const override;

  private:
    // Whether `local` lies inside some filled item; `toRoot` sizes the flattening.
    bool fillContains(Point local, const Matrix& toRoot) const;
    // An item's outline flattened at a tolerance, with the box around it.
    struct Flattened {
        std::vector<PathCommand> commands;  // the path that was flattened
        double tolerance = 0;
        std::vector<std::vector<Point>> polys;
        std::vector<Rect> boxes;  // one a polygon
        bool any = false;
        Rect box;  // around them all
    };
    // The item's outline at `tolerance`, kept for the next test of the same path at the same
    // tolerance (collision shapes are tested many times a frame and rarely change).
    const Flattened& flattened(size_t item, double tolerance) const;

    mutable std::vector<Flattened> flattened_;
};

}  // namespace wh
