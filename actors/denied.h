#pragma once
// Icon: the refusal sign shown in the pause panel in place of the play button.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Denied_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Denied_(const FormSpec& form);
};

}  // namespace wh
