#pragma once
// The sky under the home and trivia maps: the library bitmap `Sky` repeated over the whole
// device screen.

#include "runtime/display/bitmap.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/container.h"
#include "scene/map_stage.h"

namespace wh {

// Adds, at the bottom of `screen`, a picture of the device screen's size tiled with `tile` (one
// tile pixel per stage unit, unsmoothed) over the device screen's rectangle, and returns it
// (named "sky"). Without a tile the picture stays clear.
Bitmap* addTiledSky(Container& screen, const BitmapData* tile, const StageFit& fit);

}  // namespace wh
