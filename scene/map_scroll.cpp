#include "scene/map_scroll.h"

namespace wh {

namespace {

// One axis: clamps the step at the bounds (placing the map on the bound it meets), then moves.
void scrollAxis(double& position, int& step, int min, int max) {
    if (position + step <= min) {
        step = 0;
        position = min;
    } else if (position + step >= max) {
        step = 0;
        position = max;
    }
    position += step;
}

}  // namespace

void scrollMap(DisplayObject& map, int& xstep, int& ystep, const MapBounds& bounds) {
    scrollAxis(map.x, xstep, bounds.xmin, bounds.xmax);
    scrollAxis(map.y, ystep, bounds.ymin, bounds.ymax);
}

}  // namespace wh
