/*
 * Scales positions, speeds and hit areas to the device factor, either about the parent's origin or
 * about a given centre.
 */
#include "scene/placement.h"

#include <cmath>

#include "actors/actor.h"

namespace wh {

namespace {

// Products such as 10 * 0.3 land a hair above a whole number; they count as that number.
constexpr double kWholeTolerance = 1e-9;

void scaleAndHide(DisplayObject* area, double scales) {
    if (!area) return;
    scaleAroundPoint(*area, scales);
    area->visible = false;
}

}  // namespace

double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

void scaleAroundPoint(DisplayObject& object, double scales) {
    object.x *= scales;
    object.y *= scales;
    object.scaleX *= scales;
    object.scaleY *= scales;
}

void placeAroundPoint(DisplayObject& object, int cx, int cy, double scales) {
    // With cx 500, x 300 and a factor of 0.5, the distance of 200 shrinks to 100 and x becomes
    // 400.
    object.x = roundHalfUp(cx - (cx - object.x) * scales);
    object.y = roundHalfUp(cy - (cy - object.y) * scales);
    auto* actor = dynamic_cast<Actor*>(&object);
    if (!actor) return;
    if (actor->mob > 0) {
        // 100 * 1.1 comes out just above 110 and would round up to 111 without the tolerance.
        actor->mob = static_cast<int>(std::ceil(actor->mob * scales - kWholeTolerance));
    }
    scaleAndHide(actor->barrier(), scales);
    scaleAndHide(actor->barrier2(), scales);
}

}  // namespace wh
