#pragma once
// Scenery piece `Board_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Board_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Board_(const FormSpec& form);
};

}  // namespace wh
