#pragma once
// The maker's logo on the home map, pressed like a button.

#include <vector>

#include "actors/button.h"

namespace wh {

class Logo_ : public Button {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Logo_(const FormSpec& form);
};

}  // namespace wh
