#pragma once
// Placing the legacy screens' objects at the device factor about the stage centre. The two
// screens differ: the prototype level rounds a scaled speed to the nearest whole number and
// scales an actor's own barrier in size only; the menu (like the game's screens) rounds a scaled
// speed up and scales the barrier's place and size.

namespace wh {

class DisplayObject;

enum class SpeedRounding {
    Nearest,  // halves up: 10.5 -> 11, 5.25 -> 5
    Up,       // 5.25 -> 6
};

// A speed above 0 at the factor, rounded as asked; a speed of 0 or less stays as it is.
int scaledSpeed(int mob, double factor, SpeedRounding rounding);

// Multiplies the object's scales by the factor (its place stays).
void scaleSize(DisplayObject& object, double factor);
// Multiplies the object's place and scales by the factor.
void scalePlaceAndSize(DisplayObject& object, double factor);

// Moves the object about (cx, cy): x' = round(cx - (cx - x) * factor), y likewise, halves up;
// its own scale is kept. A legacy actor's speed is scaled as `rounding` says, and its own
// `barrier` is scaled (in size only, or also in place when `barrierPlaceScaled`) and hidden.
void placeAtFactor(DisplayObject& object, double factor, int cx, int cy, SpeedRounding rounding,
                   bool barrierPlaceScaled);

}  // namespace wh
