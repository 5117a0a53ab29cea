#pragma once
// The frame cache: every animation set symbol drawn once per screen load into frame images that
// all actors of its kind share.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/bitmap_data.h"
#include "runtime/display/display_object.h"
#include "runtime/display/geometry.h"

namespace wh {

// One animation set symbol to draw: its name (prefix + key) and the set key that receives it.
struct CacheJob {
    std::string clip;
    std::string ext;
    bool operator==(const CacheJob&) const = default;
};

// The drawn frames of one symbol: where each frame's image lies in the symbol's coordinates
// (whole units) and the images themselves.
struct FrameCache {
    std::vector<Rect> borders;
    std::vector<std::shared_ptr<BitmapData>> bitmapdata;
};

// Draws `source` into `target` with `m` in place of its own transform (the renderer's draw).
using FrameDrawer = std::function<void(BitmapData& target, const DisplayObject& source,
                                       const Matrix& m, bool smoothing)>;

// The renderer's cairo drawing.
FrameDrawer rendererDrawer();

class Bitmap;
class Clip;

// Draws each frame of `frames` (a clip inside `instance`), first to last, as the whole instance
// shows it then: one transparent image per frame, of the frame's whole-unit bounds in the
// instance's coordinates.
FrameCache drawFrames(const DisplayObject& instance, Clip& frames, const FrameDrawer& drawer,
                      bool smoothing);

// A hidden view of frame k of the cache, at the frame's place in the symbol's coordinates.
std::unique_ptr<Bitmap> frameView(const FrameCache& cache, size_t k);

// The whole-unit rectangle of a frame's bounds: x and y down to the whole unit at or below them,
// width and height up to the whole unit at or above them, each on its own.
Rect frameRectangle(const Rect& bounds);

}  // namespace wh
