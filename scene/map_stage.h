#pragma once
// The stage a map screen stands on (home and level): the device screen's rectangle `square`,
// the hidden collision shapes `barrier` centred on the design stage, the map picture drawn once
// and kept packed in `map_bmd` (only the part in view is unpacked), shown as `map` at the
// barrier's place, the bounds its top-left corner scrolls between, and the camera's step
// (`xmap`, `ymap`) with the barrier's place before it (`zmap`). Everything placed on the map
// follows the barrier as the map scrolls.

#include <memory>
#include <string>

#include "runtime/device/device.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/container.h"
#include "runtime/display/geometry.h"
#include "runtime/display/packed_bitmap.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage_size.h"
#include "scene/frame_cache.h"
#include "scene/map_scroll.h"

namespace wh {

// The design stage and the device screen, in stage units.
struct StageFit {
    int stageW = 0;
    int stageH = 0;
    int screenW = 0;
    int screenH = 0;
};

// A width and a height in stage units.
struct Extent {
    double width = 0;
    double height = 0;
};

// How a screen's map picture is made.
struct MapLook {
    bool opaque = false;      // an opaque white ground (else clear, so what lies below shows)
    bool smoothing = false;   // drawn and shown smoothed
    bool sizedByArt = false;  // the picture takes the art's scaled size (else the barrier's)
};

// Why a map of `width` x `height` stage units cannot be drawn at the largest screen the game
// draws (the display factor kLargestScreenHeight / kStageHeight), its picture being one bitmap
// of at most kLargestBitmapPixels; empty when it can. A screen whose map is past it is refused
// (and the package checker rejects it), since that screen could not show it.
std::string mapTooLarge(double width, double height);

class MapStage {
  public:
    // Adds the device screen's clear rectangle at the bottom of `screen`, centred on the design
    // stage; it culls what is on the map, and the level steers with presses on it.
    void addScreenRect(Container& screen, const StageFit& fit);
    // Scales `shapes` by `scales` about the origin, centres it on the design stage and hides it;
    // returns its scaled size. Nothing happens without shapes (the size is then 0 x 0).
    Extent placeBarrier(Container& screen, DisplayObject* shapes, double scales);
    // Draws `art` (the map, scaled by `scales`) once into `map_bmd`, takes it off `screen`, and
    // shows the picture as `map` at the barrier's place, second from the bottom. Without art
    // the picture is blank.
    void drawMap(Container& screen, DisplayObject* art, double scales, Extent barrierSize,
                 const MapLook& look, const FrameDrawer& drawer);
    // The bounds of the map's top-left corner for a map of `mapW` x `mapH`: the map's edges
    // never come inside the device screen.
    void setScrollBounds(double mapW, double mapH);

    // Scrolls the map by (`xmap`, `ymap`), held at its bounds (the steps are set to what was
    // taken); the barrier follows it. Returns how far everything on the map is to move.
    Point scroll();

    // The device screen's rectangle in stage units (the cull rectangle); the design stage until
    // the rectangle is made.
    Rect screenRect() const;
    MapBounds bounds() const {
        return {.xmin = map_xmin, .xmax = map_xmax, .ymin = map_ymin, .ymax = map_ymax};
    }
    // Releases the map picture's pixels (the screen's End).
    void release();

    Shape* square = nullptr;
    DisplayObject* barrier = nullptr;
    std::shared_ptr<PackedPixels> map_bmd;
    PackedBitmap* map = nullptr;
    int map_xmin = 0, map_xmax = 0, map_ymin = 0, map_ymax = 0;
    int xmap = 0;
    int ymap = 0;
    Point zmap{0, 0};

  private:
    StageFit fit_;
};

}  // namespace wh
