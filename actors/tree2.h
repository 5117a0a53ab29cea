#pragma once
// Scenery piece `Tree2_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Tree2_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Tree2_(const FormSpec& form);
};

}  // namespace wh
