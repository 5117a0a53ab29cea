#pragma once
// Button that opens the friends-invite dialog on the home map.

#include <vector>

#include "actors/button.h"

namespace wh {

class Invite : public Button {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Invite(const FormSpec& form);
};

}  // namespace wh
