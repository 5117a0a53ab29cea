#pragma once
// `Dpad_`: the level's touch pad. Hidden until steering starts; its press animation ("pR") runs
// once forward and back, then it stops on its first frame.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Dpad_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Dpad_(const FormSpec& form);

    void hit_release() override;
};

}  // namespace wh
