#pragma once
// Medium button (home, replay, gear, the quiz's answer choices).

#include <vector>

#include "actors/button.h"

namespace wh {

class Medium_ : public Button {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Medium_(const FormSpec& form);
};

}  // namespace wh
