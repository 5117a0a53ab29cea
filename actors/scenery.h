#pragma once
// A still decoration of the home and level maps: registered, placed, scrolled, culled and
// depth-sorted like every actor, but never stepped, never touched and never pressed.

#include "actors/actor.h"

namespace wh {

class Scenery : public Actor {
  public:
    // Speed 0, "rR", not fixed, no pointer input.
    static FormSpec standardForm() { return FormSpec{}; }

    Scenery(std::string classPrefix, const FormSpec& form) : Actor(std::move(classPrefix), form) {}
};

}  // namespace wh
