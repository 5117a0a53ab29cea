#pragma once
// Scenery piece `Bush1_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Bush1_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Bush1_(const FormSpec& form);
};

}  // namespace wh
