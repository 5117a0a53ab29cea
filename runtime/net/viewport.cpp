/*
 * Turns a stage rectangle into whole window pixels; the overload taking a frame passes a letterbox
 * from the frame onto itself.
 */
#include "runtime/net/viewport.h"

#include <algorithm>
#include <cmath>

namespace wh {

PixelRect stageToWindowPixels(const Rect& stage, FrameSize frame) {
    return stageToWindowPixels(stage,
                               WindowGeometry{Letterbox(frame, frame), stageOffset(frame), {}});
}

PixelRect stageToWindowPixels(const Rect& stage, const WindowGeometry& window) {
    const Rect r = window.stageToWindow(stage);
    auto nearest = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: window edges 0.5
    // and 1.5 become 1 and 2.
    const int left = nearest(r.x);
    const int top = nearest(r.y);
    const int right = nearest(r.x + r.width);
    const int bottom = nearest(r.y + r.height);
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

}  // namespace wh
