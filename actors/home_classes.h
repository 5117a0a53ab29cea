#pragma once
// The actor classes only the home package binds: the home forms of the dog, the sheep and the
// storm cloud. Manifests bind "Hound_", "Sheep_" and "Cloud_" to "HomeHound", "HomeSheep" and
// "HomeCloud"; their prefixes stay "Hound_", "Sheep_" and "Cloud_". The dog, which only wanders,
// and the sheep, the level sheep's wandering form, have no file pair of their own.

#include <memory>
#include <vector>

#include "actors/actor_classes.h"

namespace wh {

class ClassRegistry;

// The home classes, in a fixed order.
const std::vector<ActorClass>& homeActorClasses();

// Registers every home class under its name ("HomeHound", "HomeSheep", "HomeCloud").
void registerHomeClasses(ClassRegistry& registry);

}  // namespace wh
