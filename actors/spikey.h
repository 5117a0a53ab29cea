#pragma once
// `Spikey_`: a spiky creature that wanders at speed 1 and keeps wandering while it strikes: its
// `WIN` set there and back, 32 frames of immunity, the dog's whimper and the hit. One form.

#include <vector>

#include "actors/hazard.h"

namespace wh {

class Spikey_ : public Hazard {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Spikey_(const FormSpec& form);

    void hit_hero() override;
    // The strike is over: back on the idle set (it never left the wanderers).
    void hit_release() override;
};

}  // namespace wh
