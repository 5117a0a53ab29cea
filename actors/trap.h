#pragma once
// `Trap_`: a snapping trap that stands armed on its first idle frame. At the touch it snaps (its
// idle set there and back), takes 32 frames of immunity, chomps and deals the hit; then it rests
// on its first frame again, armed once its immunity has run out. Forms: "standard" (the carried
// sheep is left to the hit) and "dropping" (it makes the dog drop the carried sheep first).

#include <vector>

#include "actors/hazard.h"

namespace wh {

class Trap_ : public Hazard {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Trap_(const FormSpec& form);

    void hit_hero() override;
    // The snap is over: armed again on the first idle frame, still.
    void hit_release() override;
};

}  // namespace wh
