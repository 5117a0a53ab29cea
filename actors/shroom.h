#pragma once
// Scenery piece `Shroom_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Shroom_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Shroom_(const FormSpec& form);
};

}  // namespace wh
