#pragma once
// Large round button (load, play, the level's action button).

#include <vector>

#include "actors/button.h"

namespace wh {

class Large_ : public Button {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Large_(const FormSpec& form);
};

}  // namespace wh
