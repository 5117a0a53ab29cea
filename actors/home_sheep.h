#pragma once
// `Sheep_` as the home map carries it: a wandering sheep (speed 1, with a hit area `barrier`).
// On the home map it only wanders. Its drop operation (`hit_release`, called by hazards that
// make the hero let go of it) puts it at the hero's position, pens it there when that point is
// inside the pen, and otherwise sends it off in a new random step of its eight.

#include <vector>

#include "actors/actor.h"

namespace wh {

class HomeSheep : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit HomeSheep(const FormSpec& form);

    // Touching the hero changes nothing: sheep are picked up by the action button only.
    void hit_hero() override {}
    void hit_release() override;
};

}  // namespace wh
