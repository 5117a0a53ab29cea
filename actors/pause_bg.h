#pragma once
// Icon: the background of the pause panel.

#include <vector>

#include "actors/actor.h"

namespace wh {

class PauseBG_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit PauseBG_(const FormSpec& form);
};

}  // namespace wh
