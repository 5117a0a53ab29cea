#pragma once
// Small button (info, level minus and plus on the home map).

#include <vector>

#include "actors/button.h"

namespace wh {

class Small_ : public Button {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Small_(const FormSpec& form);
};

}  // namespace wh
