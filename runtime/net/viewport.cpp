#include "runtime/net/viewport.h"

#include <algorithm>
#include <cmath>

namespace wh {

PixelRect stageToWindowPixels(const Rect& stage, FrameSize frame) {
    const Point offset = stageOffset(frame);
    auto nearest = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    const int left = nearest(stage.x + offset.x);
    const int top = nearest(stage.y + offset.y);
    const int right = nearest(stage.x + stage.width + offset.x);
    const int bottom = nearest(stage.y + stage.height + offset.y);
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

}  // namespace wh
