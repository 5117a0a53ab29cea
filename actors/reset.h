#pragma once
// Button that asks to reset all progress on the home map.

#include <vector>

#include "actors/button.h"

namespace wh {

class Reset_ : public Button {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Reset_(const FormSpec& form);
};

}  // namespace wh
