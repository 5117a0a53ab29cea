#pragma once
// The compiled classes packages may bind symbols to, as pkgcheck knows them.

#include "runtime/content/class_registry.h"

namespace wh::pkgcheck {

// Registers every class of the game: the same list the game itself uses (actors/game_classes.h).
void registerGameClasses(ClassRegistry& registry);

}  // namespace wh::pkgcheck
