#pragma once
// Still decorations of the home and level maps (`Bush1_`, `Rock1_`, `Tree1_`, ...): registered,
// placed, scrolled, culled and depth-sorted like every actor, but never stepped, never touched
// and never pressed. Each shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Scenery : public Actor {
  public:
    // Speed 0, "rR", not fixed, no pointer input.
    static FormSpec standardForm() { return FormSpec{}; }
    // Every scenery piece, one row each.
    static const std::vector<ActorKind>& kinds();

    Scenery(std::string classPrefix, const FormSpec& form) : Actor(std::move(classPrefix), form) {}
};

}  // namespace wh
