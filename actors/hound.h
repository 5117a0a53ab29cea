#pragma once
// `Hound_`: the sheepdog of the levels, the placed `hero`: the level steers it and tells it when
// it is hurt and when it dies; the dog plays the matching animation and reports its end. (The
// home map's wandering dog is the class HomeHound.)

#include <vector>

#include "actors/actor.h"

namespace wh {

class Hound_ : public Actor {
  public:
    // "level" (speed 5) and "slow" (speed 4).
    static const std::vector<FormSpec>& forms();
    explicit Hound_(const FormSpec& form);

    // The hurt animation, there and back; a hurt during it starts it over.
    void hurt() override;
    // The death animation, once, with the level's `explosion`.
    void die() override;
    // End of the hurt animation (walks again) or of the death animation (hidden for good).
    void hit_release() override;
};

}  // namespace wh
