#pragma once
// Draws a display subtree onto a cairo context. Every object is drawn with an absolute matrix
// (object coordinates to device pixels), so nothing depends on the context's current transform.

#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"
#include "runtime/display/display_object.h"
#include "runtime/display/geometry.h"
#include "runtime/display/packed_bitmap.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace wh {

class Painter {
  public:
    // `forceSmoothing` smooths every bitmap; otherwise each Bitmap's own flag decides. `target`
    // is the bitmap the context draws into (bitmaps reading from it are copied first).
    Painter(cairo_t* cr, bool forceSmoothing, const BitmapData* target)
        : cr_(cr), forceSmoothing_(forceSmoothing), target_(target) {}

    // Draws `object` (whatever its visible flag) and its visible descendants. `m` maps the
    // object's coordinates to device pixels; `alpha` is the opacity of the whole object, applied
    // as one layer.
    void paint(const DisplayObject& object, const Matrix& m, double alpha);

  private:
    // The object without its clip region.
    void paintContent(const DisplayObject& object, const Matrix& m, double alpha);
    // The object limited to its clip regions: a region of one part clips directly, one of
    // several parts (their union) masks the object drawn in a group.
    void paintClipped(const DisplayObject& object, const Matrix& m, double alpha);
    // Fills every part of `region` opaque, as a mask.
    void fillRegion(const ClipRegion& region, const Matrix& m);
    void paintContainer(const Container& c, const Matrix& m, double alpha);
    void paintShape(const Shape& s, const Matrix& m, double alpha);
    void paintItem(const ShapeItem& item, const Matrix& m, double alpha);
    // Fills then strokes the item's path with matrix `im`, both paints faded by `a`.
    void fillAndStroke(const ShapeItem& item, const Matrix& im, bool hasFill, bool hasStroke,
                       double a);
    void paintBitmap(const Bitmap& b, const Matrix& m, double alpha);
    // Draws the packed picture's tiles that reach the area drawn into, and lets go of the
    // unpacked pixels of the others.
    void paintPacked(const PackedBitmap& b, const Matrix& m, double alpha);
    void paintImage(const BitmapData& data, const Matrix& m, bool smooth, double alpha);
    void paintText(const TextField& t, const Matrix& m, double alpha);

    // Paints into a layer clipped to `extents` (device pixels), then blends the layer with
    // `alpha`. `draw` paints the content at full opacity.
    void inLayer(const BoundsBuilder& extents, double alpha, const std::function<void()>& draw);
    // Sets the source for a shape paint; false when it draws nothing.
    bool setSource(const Paint& paint, double alpha);
    // A pattern: its tile drawn at the device's resolution for the context's matrix, repeated.
    // The tile's picture lives until the item is drawn.
    bool setPatternSource(const Paint& paint, double alpha);

    // `b` itself, or a copy taken once when `b` is the bitmap being drawn into.
    const BitmapData& readable(const BitmapData& b);

    void setMatrix(const Matrix& m);
    cairo_t* cr_;
    bool forceSmoothing_;
    const BitmapData* target_;
    std::unique_ptr<BitmapData> targetCopy_;
    std::vector<std::unique_ptr<BitmapData>> tiles_;
};

// Draws `source` into `target` with `m` and a whole-object `alpha` (what draw() and the
// compositor share). Keeps an opaque target's alpha at 0xFF.
void paintInto(BitmapData& target, const DisplayObject& source, const Matrix& m, bool smoothing,
               double alpha);

// paintInto for an opaque target that holds alpha 0xFF in every pixel (the compositor's frame,
// just filled): drawing over opaque pixels leaves them opaque, so no pass fixes the alpha after.
void paintOverOpaque(BitmapData& target, const DisplayObject& source, const Matrix& m,
                     bool smoothing, double alpha);

// Whether cairo can use the matrix (finite and invertible).
bool usableMatrix(const Matrix& m);

// Conservative device-space extents of the visible content of `object` drawn with `m`
// (control-point hulls, strokes padded for joins). False when nothing would be drawn.
bool deviceExtents(const DisplayObject& object, const Matrix& m, BoundsBuilder& out);
bool itemExtents(const ShapeItem& item, const Matrix& m, BoundsBuilder& out);

// Sets the context's source for a solid or gradient `paint` with its opacity multiplied by
// `alpha`, or for a tiled bitmap `image` (whose opacity the caller applies). Returns false when
// the paint draws nothing.
bool setPaintSource(cairo_t* cr, const Paint& paint, double alpha, bool smoothing,
                    const BitmapData* image);

// Builds `path` as cairo's current path. False (and no path) when a point is not finite.
bool buildPath(cairo_t* cr, const Path& path);

}  // namespace wh
