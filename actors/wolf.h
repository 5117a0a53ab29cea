#pragma once
// `Wolf_`: wanders at speed 3 and strikes at the touch: it stops, plays its `WIN` set there and
// back with 32 frames of immunity and barks, the dog takes the hit, and then it wanders on in
// the step it had. Forms: "standard" (the carried sheep is left to the hit) and "dropping" (it
// makes the dog drop the carried sheep first).

#include <vector>

#include "actors/hazard.h"

namespace wh {

class Wolf_ : public Hazard {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Wolf_(const FormSpec& form);

    void hit_hero() override;
    // The strike is over: back on the idle set and among the wanderers at once.
    void hit_release() override;
};

}  // namespace wh
