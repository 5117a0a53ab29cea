#pragma once
// `Score_`: a button on the home screen (form "button"), a still icon on the level and trivia
// screens (form "icon"). One class name, two kinds, chosen by the package's manifest.

#include <vector>

#include "actors/button.h"

namespace wh {

class Score_ : public Button {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Score_(const FormSpec& form);

    // The button form stops and reports like every button; the icon is never played.
    void hit_release() override;
};

}  // namespace wh
