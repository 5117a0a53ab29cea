#pragma once
// Small digit strip: idle frames 0 to 9 show the digits, frame 10 is blank.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Numsmall_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Numsmall_(const FormSpec& form);
};

}  // namespace wh
