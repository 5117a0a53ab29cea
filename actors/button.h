#pragma once
// A press button: plays its idle set forward and back ("pR") when its screen starts it, then
// stops on its first frame and reports to the screen's BTN_end.

#include "actors/actor.h"

namespace wh {

class Button : public Actor {
  public:
    // The creation values every button class shares: still, "pR", fixed, takes presses.
    static FormSpec standardForm();

    Button(std::string classPrefix, const FormSpec& form) : Actor(std::move(classPrefix), form) {}

    void hit_release() override;
};

}  // namespace wh
