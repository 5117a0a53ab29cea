#pragma once
// Press buttons (`Back_`, `Large_`, `Small_`, ...): each plays its idle set forward and back
// ("pR") when its screen starts it, then stops on its first frame and reports to the screen's
// BTN_end. `Score_` is a button on the home screen (form "button") and a still icon on the level
// and trivia screens (form "icon"), chosen by the package's manifest.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Button : public Actor {
  public:
    // The creation values every button shares: still, "pR", fixed, takes presses.
    static FormSpec standardForm();
    // Every button, one row each.
    static const std::vector<ActorKind>& kinds();

    Button(std::string classPrefix, const FormSpec& form) : Actor(std::move(classPrefix), form) {}

    // Stops and reports; an icon form (no presses) is never played and reports nothing.
    void hit_release() override;
};

}  // namespace wh
