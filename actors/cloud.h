#pragma once
// `Cloud_`: a storm cloud drifting at speed 1 that strikes at the touch like the wolf (stops,
// its `WIN` set there and back, 32 frames of immunity, lightning, the hit) and drifts on after.
// Forms: "flying" (`airlement`: it turns only at the map's `air` shape), "dropping" (flying, and
// it makes the dog drop the carried sheep first) and "wall_bound" (no `airlement`: it turns at
// every shape of the barrier, like the walkers). The home map's cloud is HomeCloud.

#include <vector>

#include "actors/hazard.h"

namespace wh {

class Cloud_ : public Hazard {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Cloud_(const FormSpec& form);

    void hit_hero() override;
    // The strike is over: back on the idle set and among the wanderers at once; a form with
    // the setting newStepAfterStrike first takes one of its eight steps at random.
    void hit_release() override;
};

}  // namespace wh
