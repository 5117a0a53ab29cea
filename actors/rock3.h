#pragma once
// Scenery piece `Rock3_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Rock3_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Rock3_(const FormSpec& form);
};

}  // namespace wh
