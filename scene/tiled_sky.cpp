/*
 * Builds a picture of the device screen's size, tiles it when a tile is given and places it as the
 * lowest child.
 */
#include "scene/tiled_sky.h"

#include <algorithm>

#include "runtime/render/renderer.h"
#include "scene/placement.h"

namespace wh {

Bitmap* addTiledSky(Container& screen, const BitmapData* tile, const StageFit& fit) {
    // At least 1 x 1, even when the screen size is zero.
    auto pixels = std::make_shared<BitmapData>(std::max(1, fit.screenW), std::max(1, fit.screenH));
    if (tile && tile->width() > 0 && tile->height() > 0) {
        fillTiled(
            *pixels,
            Rect{0, 0, static_cast<double>(pixels->width()), static_cast<double>(pixels->height())},
            *tile, Point{0, 0});
    }
    auto sky = std::make_unique<Bitmap>(std::move(pixels), false);
    sky->name = "sky";
    // Half the difference centres it: stage 480 and screen 704 give x = -112.
    sky->x = roundHalfUp((fit.stageW - fit.screenW) * 0.5);
    sky->y = roundHalfUp((fit.stageH - fit.screenH) * 0.5);
    return screen.addChildAt(std::move(sky), 0);
}

}  // namespace wh
