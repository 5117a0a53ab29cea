#pragma once
// Scenery piece `Peg_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Peg_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Peg_(const FormSpec& form);
};

}  // namespace wh
