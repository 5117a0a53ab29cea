#pragma once
// Scenery piece `Home_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Home_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Home_(const FormSpec& form);
};

}  // namespace wh
