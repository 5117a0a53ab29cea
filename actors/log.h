#pragma once
// Scenery piece `Log_`: shows the first frame of its idle set for the life of its screen.

#include <vector>

#include "actors/scenery.h"

namespace wh {

class Log_ : public Scenery {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Log_(const FormSpec& form);
};

}  // namespace wh
