#pragma once
// Draws the stage into the device frame once per frame.

#include "runtime/display/bitmap_data.h"
#include "runtime/display/container.h"
#include "runtime/display/geometry.h"

namespace wh {

class Compositor {
  public:
    // Clears `frame` to opaque black, then draws the stage (when visible) with its transform and
    // stage point (0, 0) moved to `offset` (frame pixels).
    void compose(const Container& stage, BitmapData& frame, Point offset);
};

}  // namespace wh
