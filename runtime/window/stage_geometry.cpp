/*
 * Orients frame sizes to landscape and centres them on the stage, in whole stage units.
 */
#include "runtime/window/stage_geometry.h"

#include <algorithm>
#include <cmath>

namespace wh {

FrameSize landscape(int width, int height) {
    return {std::max(width, height), std::min(width, height)};
}

Rect deviceRectInStage(FrameSize frame) {
    // Halves round up, also below zero: 2.5 gives 3, -2.5 gives -2.
    const double x0 = std::floor((kStageWidth - frame.width) / 2.0 + 0.5);
    const double y0 = std::floor((kStageHeight - frame.height) / 2.0 + 0.5);
    return {x0, y0, static_cast<double>(frame.width), static_cast<double>(frame.height)};
}

Point stageOffset(FrameSize frame) {
    const Rect r = deviceRectInStage(frame);
    return {-r.x, -r.y};
}

}  // namespace wh
