#pragma once
// The hazards of the levels, bindable by class name: `Wolf_`, `Cloud_`, `Spikey_`, `Mine_`,
// `Trap_` and `Bomb_`, with their forms.

#include <vector>

#include "actors/actor_classes.h"

namespace wh {

class ClassRegistry;

// The hazard classes, in a fixed order.
const std::vector<ActorClass>& hazardClasses();

// Registers every class of hazardClasses() under its name.
void registerHazardClasses(ClassRegistry& registry);

}  // namespace wh
