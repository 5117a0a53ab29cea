#pragma once
// Moving a screen's map by a scroll step, held inside the map's bounds. The home camera and the
// level's steering scroll their maps the same way.

#include "runtime/display/display_object.h"

namespace wh {

// The positions the map's top-left corner may take, in stage units.
struct MapBounds {
    int xmin = 0;
    int xmax = 0;
    int ymin = 0;
    int ymax = 0;
};

// Moves `map` by (`xstep`, `ystep`), each axis on its own: a step that would bring the map to a
// bound or past it is set to 0 and the map is placed on that bound instead. The steps are left as
// they were taken, so callers can move what lies on the map by them.
void scrollMap(DisplayObject& map, int& xstep, int& ystep, const MapBounds& bounds);

}  // namespace wh
