#pragma once
// `Speaker_`: the home screen's music switch. Loops through its idle frames ("rA") while music
// is on; the home screen drives it. Its `barrier` child puts it in `reg_dynamic`, so it scrolls,
// is culled and animates with the map.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Speaker_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Speaker_(const FormSpec& form);
};

}  // namespace wh
