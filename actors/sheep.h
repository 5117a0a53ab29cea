#pragma once
// `Sheep_`: what the dog herds. Every actor whose prefix begins "Sheep" is a sheep to pen on a
// level. The static form stands still on its first idle frame; the wandering forms walk like
// every wanderer and offer the drop that hazards use when they make the dog let go.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Sheep_ : public Actor {
  public:
    // "static" (speed 0, no hit area); "wandering" (speed 1, a new random step after a drop,
    // the home form); "wandering_steady" (speed 1, keeps its step after a drop).
    static const std::vector<FormSpec>& forms();
    explicit Sheep_(const FormSpec& form);

    bool wanders() const { return form().mob > 0; }

    // A touch of the dog changes nothing: sheep are picked up only by the action button.
    void hit_hero() override {}
    // The drop (wandering forms): let go at the dog's position; penned when that point lies in
    // the pen, otherwise wanders on from there.
    void hit_release() override;
};

}  // namespace wh
