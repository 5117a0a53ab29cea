#pragma once
// The sky under the home and trivia maps: the library bitmap `Sky` repeated over the whole
// device screen.

#include <memory>

#include "runtime/display/bitmap_data.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "scene/map_stage.h"

namespace wh {

// Adds, at the bottom of `screen`, the device screen's rectangle filled with `tile` repeated
// from its top-left corner (one tile pixel per stage unit, unsmoothed), and returns it (named
// "sky"). The tile is painted straight into each frame: no picture of the screen's size is
// kept. Without a tile the rectangle stays clear.
Shape* addTiledSky(Container& screen, std::shared_ptr<BitmapData> tile, const StageFit& fit);

}  // namespace wh
