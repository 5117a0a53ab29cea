#pragma once
// Scenery piece `Tree1_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Tree1_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Tree1_(const FormSpec& form);
};

}  // namespace wh
