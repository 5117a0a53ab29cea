/*
 * Builds a rectangle of the device screen's size, centred on the stage, and paints it with the
 * tile when that has pixels.
 */
#include "scene/tiled_sky.h"

#include <algorithm>

#include "scene/placement.h"

namespace wh {

Shape* addTiledSky(Container& screen, std::shared_ptr<BitmapData> tile, const StageFit& fit) {
    Paint fill;  // none without a tile: the sky is clear
    if (tile && tile->width() > 0 && tile->height() > 0) {
        fill.kind = Paint::Kind::TiledBitmap;
        fill.bitmap = std::move(tile);
    }
    auto sky =
        Shape::rectangle(0, 0, std::max(1, fit.screenW), std::max(1, fit.screenH), std::move(fill));
    sky->name = "sky";
    // Negative when the screen is wider than the stage: 480 against 704 gives -112.
    sky->x = roundHalfUp((fit.stageW - fit.screenW) * 0.5);
    sky->y = roundHalfUp((fit.stageH - fit.screenH) * 0.5);
    return screen.addChildAt(std::move(sky), 0);
}

}  // namespace wh
