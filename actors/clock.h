#pragma once
// Clock icon: still until a screen sets `playhead` 1, then wobbles forward and back ("rR").

#include <vector>

#include "actors/actor.h"

namespace wh {

class Clock_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Clock_(const FormSpec& form);
};

}  // namespace wh
