#pragma once
// `Life_`: the level's life icon. Pulses (frames 2 to L and back to 1) on every heart lost or
// caught; being fixed it animates also while the level is paused or ended.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Life_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Life_(const FormSpec& form);

    // Starts the pulse; a pulse during a pulse restarts it from frame 2.
    void hit_hero() override;
    // The pulse has run back: stop on frame 1.
    void hit_release() override;
};

}  // namespace wh
