/*
 * Builds a scrolling map screen and then moves it. The order of calls matters: addScreenRect
 * stores the fit that later steps measure against and takes the bottom layer, placeBarrier returns
 * the size drawMap may use for its bitmap, and scroll needs both the map from drawMap and the
 * limits from setScrollBounds. Each scroll puts the barrier back on the picture's position.
 */
#include "scene/map_stage.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/stage_size.h"
#include "scene/placement.h"

namespace wh {

std::string mapTooLarge(double width, double height) {
    constexpr int factor = kLargestScreenHeight / kStageHeight;
    // Computed in double, so a huge map cannot overflow an int; a NaN size fails the comparison
    // below and is refused too.
    const double pixels = (width * factor) * (height * factor);
    if (pixels <= static_cast<double>(kLargestBitmapPixels)) return {};
    auto units = [](double v) {
        // Tested before the cast, since converting a double outside the range of long long is
        // undefined.
        return std::isfinite(v) && std::abs(v) < 1e15 ? std::to_string(static_cast<long long>(v))
                                                      : std::string("unbounded");
    };
    return "the map (" + units(width) + " x " + units(height) +
           ") is too large to draw on the largest screen the game supports (" +
           std::to_string(kLargestScreenWidth) + " x " + std::to_string(kLargestScreenHeight) +
           ", factor " + std::to_string(factor) + ")";
}

void MapStage::addScreenRect(Container& screen, const StageFit& fit) {
    fit_ = fit;
    auto rect = Shape::rectangle(0, 0, fit.screenW, fit.screenH, Paint::solid(0x00000000u));
    rect->name = "square";
    rect->x = roundHalfUp((fit.stageW - fit.screenW) * 0.5);
    rect->y = roundHalfUp((fit.stageH - fit.screenH) * 0.5);
    rect->takesPresses = false;
    square = screen.addChildAt(std::move(rect), 0);
}

Extent MapStage::placeBarrier(Container& screen, DisplayObject* shapes, double scales) {
    barrier = shapes;
    if (!barrier) return {};
    scaleAroundPoint(*barrier, scales);
    const Rect b = barrier->getBounds(&screen);
    barrier->x = roundHalfUp((fit_.stageW - b.width) * 0.5);
    barrier->y = roundHalfUp((fit_.stageH - b.height) * 0.5);
    barrier->visible = false;
    return {b.width, b.height};
}

void MapStage::drawMap(Container& screen, DisplayObject* art, double scales, Extent barrierSize,
                       const MapLook& look, const FrameDrawer& drawer) {
    Extent size = barrierSize;
    if (art) {
        scaleAroundPoint(*art, scales);
        if (look.sizedByArt) {
            const Rect b = art->getBounds(&screen);
            size = {b.width, b.height};
        }
    }
    // Fractions of a unit are cut off, and a size of 0 still gives a 1 by 1 bitmap.
    const int w = std::max(1, static_cast<int>(size.width));
    const int h = std::max(1, static_cast<int>(size.height));
    {
        // Drawn whole once, then kept packed: only the part in view is pixels from then on.
        BitmapData drawn = look.opaque ? BitmapData(w, h, false, 0xFFFFFFFFu) : BitmapData(w, h);
        if (art) {
            drawer(drawn, *art, Matrix::scaling(art->scaleX, art->scaleX), look.smoothing);
            screen.removeChild(art);
        }
        map_bmd = std::make_shared<PackedPixels>(drawn);
    }
    auto picture = std::make_unique<PackedBitmap>(map_bmd, look.smoothing);
    picture->name = "map";
    picture->x = barrier ? barrier->x : 0;
    picture->y = barrier ? barrier->y : 0;
    map = screen.addChildAt(std::move(picture), 1);
}

void MapStage::setScrollBounds(double mapW, double mapH) {
    map_xmax = static_cast<int>(square->x);
    map_ymax = static_cast<int>(square->y);
    // With a screen 960 wide, square at -240 and a map 2000 wide, this is -(2000 - 960 + 240) =
    // -1280, which puts the map's right edge at 720, the screen's own right edge.
    map_xmin = -static_cast<int>(roundHalfUp(mapW - fit_.screenW - square->x));
    map_ymin = -static_cast<int>(roundHalfUp(mapH - fit_.screenH - square->y));
}

Point MapStage::scroll() {
    scrollMap(*map, xmap, ymap, bounds());
    // The barrier still stands at the old place here, so the shift returned is right even when a
    // bound zeroed the step: from -1270 with step -15 and minimum -1280, it is -10.
    zmap = barrier ? Point{barrier->x, barrier->y} : Point{map->x - xmap, map->y - ymap};
    if (barrier) {
        barrier->x = map->x;
        barrier->y = map->y;
    }
    return {map->x - zmap.x, map->y - zmap.y};
}

Rect MapStage::screenRect() const {
    if (!square) return Rect{0, 0, kStageWidth, kStageHeight};
    return Rect{square->x, square->y, static_cast<double>(fit_.screenW),
                static_cast<double>(fit_.screenH)};
}

// Does nothing before drawMap has made the picture.
void MapStage::release() {
    if (map_bmd) map_bmd->dispose();
}

}  // namespace wh
