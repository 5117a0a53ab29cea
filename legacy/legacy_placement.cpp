/*
 * Scales places, sizes and speeds by the device factor. The functions change objects in place, so
 * running one twice applies the factor twice.
 */
#include "legacy/legacy_placement.h"

#include <cmath>

#include "legacy/direction_actor.h"
#include "scene/placement.h"

namespace wh {

namespace {

// Products such as 10 * 0.3 land a hair off a whole number; they count as that number.
constexpr double kWholeTolerance = 1e-9;

}  // namespace

int scaledSpeed(int mob, double factor, SpeedRounding rounding) {
    if (mob <= 0) return mob;
    const double v = mob * factor;
    return static_cast<int>(rounding == SpeedRounding::Up ? std::ceil(v - kWholeTolerance)
                                                          : roundHalfUp(v + kWholeTolerance));
}

void scaleSize(DisplayObject& object, double factor) {
    object.scaleX *= factor;
    object.scaleY *= factor;
}

void scalePlaceAndSize(DisplayObject& object, double factor) {
    object.x *= factor;
    object.y *= factor;
    scaleSize(object, factor);
}

void placeAtFactor(DisplayObject& object, double factor, int cx, int cy, SpeedRounding rounding,
                   bool barrierPlaceScaled) {
    // With cx 480, x 400 and factor 1.5 the distance 80 grows to 120, giving 360.
    object.x = roundHalfUp(cx - (cx - object.x) * factor);
    object.y = roundHalfUp(cy - (cy - object.y) * factor);
    auto* actor = dynamic_cast<DirectionActor*>(&object);
    if (!actor) return;
    actor->mob = scaledSpeed(actor->mob, factor, rounding);
    if (DisplayObject* area = actor->barrier()) {
        if (barrierPlaceScaled)
            scalePlaceAndSize(*area, factor);
        else
            scaleSize(*area, factor);
        area->visible = false;
    }
}

}  // namespace wh
