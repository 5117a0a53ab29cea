#pragma once
// Icon: the picture on the level's action button.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Action_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Action_(const FormSpec& form);
};

}  // namespace wh
