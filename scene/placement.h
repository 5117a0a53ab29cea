#pragma once
// Scaling and placing placed objects about the stage centre at the device factor.

namespace wh {

class DisplayObject;

// Nearest whole number, halves toward plus infinity (31.5 -> 32, -211.5 -> -211).
double roundHalfUp(double v);

// Multiplies the object's position (in its parent's coordinates) and both scales by `scales`.
void scaleAroundPoint(DisplayObject& object, double scales);

// Moves the object about the centre (cx, cy): x' = round(cx - (cx - x) * s), y likewise; its
// own scale is kept. An actor's speed above 0 becomes the smallest whole number not below
// speed * s; its hit areas `barrier` and `barrier2` are scaled about its origin and hidden.
void placeAroundPoint(DisplayObject& object, int cx, int cy, double scales);

}  // namespace wh
