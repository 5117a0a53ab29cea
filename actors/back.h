#pragma once
// Button that steps back a page on the home map.

#include <vector>

#include "actors/button.h"

namespace wh {

class Back_ : public Button {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Back_(const FormSpec& form);
};

}  // namespace wh
