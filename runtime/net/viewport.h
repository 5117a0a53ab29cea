#pragma once
// Where a web view's viewport, given in stage units, lies in the game window. The one place
// that turns stage units into window pixels for web views, so that it can follow the window's
// scale when the window is scaled.

#include "runtime/display/geometry.h"
#include "runtime/window/stage_geometry.h"
#include "runtime/window/window_view.h"

namespace wh {

// The stage rectangle in pixels of a window showing `frame` as it is: each edge moved by the
// stage's offset in the frame and rounded to the nearest pixel (halves up); at least one pixel
// each way.
PixelRect stageToWindowPixels(const Rect& stage, FrameSize frame);
// The same in a window that shows the frame scaled and letterboxed: each edge where the window
// draws it, rounded the same way.
PixelRect stageToWindowPixels(const Rect& stage, const WindowGeometry& window);

}  // namespace wh
