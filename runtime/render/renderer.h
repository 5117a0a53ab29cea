#pragma once
// Rasterises display objects into BitmapData with cairo, anti-aliased at high quality.

#include "runtime/display/bitmap_data.h"
#include "runtime/display/display_object.h"
#include "runtime/display/geometry.h"

namespace wh {

// Draws `source` and its visible descendants into `target`, with `m` in place of source's own
// transform (m maps source's coordinates to target pixels). Hidden descendants are skipped;
// `source` itself is drawn even when its own visible flag is false, and its own alpha is ignored
// (as its transform is); descendants' alpha multiplies down the tree. `smoothing` smooths every
// bitmap drawn; without it a bitmap is smoothed only when its own smoothing flag is set.
// Drawing into or from a disposed BitmapData does nothing. Pixels drawn into an opaque target
// keep alpha 0xFF.
void draw(BitmapData& target, const DisplayObject& source, const Matrix& m, bool smoothing);

// Fills `area` (target pixels) with `tile` repeated in both directions, one copy having its
// top-left corner at `origin`. Replaces what was there (the tile's alpha is copied, not blended).
void fillTiled(BitmapData& target, const Rect& area, const BitmapData& tile, Point origin);

}  // namespace wh
