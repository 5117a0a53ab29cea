#pragma once
// Scenery piece `Levels_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Levels_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Levels_(const FormSpec& form);
};

}  // namespace wh
