#pragma once
// Icon: the background of the score panel.

#include <vector>

#include "actors/actor.h"

namespace wh {

class ScoreBG_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit ScoreBG_(const FormSpec& form);
};

}  // namespace wh
