#pragma once
// Icon: the picture on the pause panel.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Pause_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Pause_(const FormSpec& form);
};

}  // namespace wh
