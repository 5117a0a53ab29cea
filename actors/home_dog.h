#pragma once
// `Hound_` as the home map carries it: a sheepdog that only wanders about the menu map at speed
// 2, turned at the map's barrier by the home screen. It has no states and no handlers.

#include <vector>

#include "actors/actor.h"

namespace wh {

class HomeHound : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit HomeHound(const FormSpec& form);
};

}  // namespace wh
