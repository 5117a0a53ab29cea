#pragma once
// Scenery piece `Sign_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Sign_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Sign_(const FormSpec& form);
};

}  // namespace wh
