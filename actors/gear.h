#pragma once
// Icon: the picture on the level's gear (pause) button.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Gear_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Gear_(const FormSpec& form);
};

}  // namespace wh
