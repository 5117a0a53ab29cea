#pragma once
// `Mine_`: a wandering mine (speed 2). At the touch it stops and explodes: its `DIE` set once,
// 32 frames of immunity, the level's explosion and the hit. When the explosion has played it is
// used up: it shows the last `DIE` frame where it stands and is never touched again. One form.

#include <vector>

#include "actors/hazard.h"

namespace wh {

class Mine_ : public Hazard {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Mine_(const FormSpec& form);

    void hit_hero() override;
    // Used up: stands on its last `DIE` frame and leaves the contact-tested actors.
    void hit_release() override;
};

}  // namespace wh
