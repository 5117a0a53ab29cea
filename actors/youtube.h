#pragma once
// Scenery piece `Youtube_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Youtube_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Youtube_(const FormSpec& form);
};

}  // namespace wh
