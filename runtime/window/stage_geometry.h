#pragma once
// Where the 480 by 320 design stage sits in the device frame. The stage is not scaled: one stage
// unit is one pixel. The device screen's rectangle in stage units starts at
// (round((480 - W) / 2), round((320 - H) / 2)), so stage point (0, 0) is drawn at frame pixel
// (-x0, -y0): the design stage is centred, a whole number of pixels from the frame's corner.

#include "runtime/display/geometry.h"
#include "runtime/display/stage_size.h"

namespace wh {

struct FrameSize {
    int width = kStageWidth;
    int height = kStageHeight;
    bool operator==(const FrameSize&) const = default;
};

// The screen turned to landscape (the longer side across).
FrameSize landscape(int width, int height);

// The device screen rectangle in stage units.
Rect deviceRectInStage(FrameSize frame);

// Frame pixel of stage point (0, 0).
Point stageOffset(FrameSize frame);

}  // namespace wh
