#pragma once
// `Cloud_` as the home map carries it: a storm cloud drifting at speed 1 that turns at the whole
// barrier (no `airlement`). Should anything touch it, it makes the hero drop a carried sheep,
// strikes (its `WIN` set there and back, 32 frames of immunity, out of the wanderers) and, at
// the end of the strike, leaves in a new random step and rejoins the wanderers. On the home map
// nothing touches it, so it only drifts and animates its idle set.

#include <vector>

#include "actors/cloud.h"

namespace wh {

class HomeCloud : public Cloud_ {
  public:
    static const std::vector<FormSpec>& forms();
    explicit HomeCloud(const FormSpec& form);
};

}  // namespace wh
