#pragma once
// One animation step of one actor in its play mode.

namespace wh {

class Actor;

// Steps a visible actor whose `playhead` is not 0 and whose set `zstp` has frames: hides
// `visual`, applies the rule of `player` ("pA" and "pR" call `hit_release` at the end of their
// play, "rA" wraps, "rR" turns), adds `playhead` to `current` and shows frame `current` of
// `zstp` (counted from 1). A play ends once `current` reaches the set's length or more and turns
// back at 1 or less, and the frame shown is clamped to the set, so one-frame sets play safely.
// Returns whether the actor was stepped.
bool stepAnimation(Actor& actor);

}  // namespace wh
