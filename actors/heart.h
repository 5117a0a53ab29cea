#pragma once
// `Heart_`: the dog's spare heart made visible. Hidden while the dog holds it; the level knocks
// it out at the dog on a hit and it runs off; touching it again catches it back.

#include <vector>

#include "actors/actor.h"

namespace wh {

class Heart_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Heart_(const FormSpec& form);

    // Caught: plays its catch animation where it is, restores the spare heart, stops running.
    void hit_hero() override;
    // The catch animation has ended: hidden, out of the registries, back on its running set.
    void hit_release() override;
};

}  // namespace wh
