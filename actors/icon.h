#pragma once
// Still HUD pieces: the pictures on the level's buttons and panels (`Action_`, `Gear_`,
// `Pause_`, ...). Fixed, "rR", never pressed; each shows its first idle frame, except the clock,
// whose wobble (forward and back) its screen starts by setting `playhead` 1.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Icon : public Actor {
  public:
    // "rR", fixed.
    static FormSpec standardForm();
    // Every icon, one row each.
    static const std::vector<ActorKind>& kinds();

    Icon(std::string classPrefix, const FormSpec& form) : Actor(std::move(classPrefix), form) {}
};

}  // namespace wh
