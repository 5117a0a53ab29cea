#pragma once
// Where a web view's viewport, given in stage units, lies in the game window. The one place
// that turns stage units into window pixels for web views, so that it can follow the window's
// scale when the window is scaled.

#include "runtime/display/geometry.h"
#include "runtime/host/stage_geometry.h"

namespace wh {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The stage rectangle in pixels of a window showing `frame`: each edge moved by the stage's
// offset in the frame and rounded to the nearest pixel (halves up); at least one pixel each way.
PixelRect stageToWindowPixels(const Rect& stage, FrameSize frame);

}  // namespace wh
