#pragma once
// Button that opens the maker's web page from the home map.

#include <vector>

#include "actors/button.h"

namespace wh {

class Book_ : public Button {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Book_(const FormSpec& form);
};

}  // namespace wh
