#pragma once
// The compiled classes packages may bind symbols to, as pkgcheck knows them.

#include "runtime/content/class_registry.h"

namespace wh::pkgcheck {

// Registers every class of the game. The game's class list is linked in here once it exists;
// until then this registers nothing and pkgcheck runs with --allow-unknown-classes.
void registerGameClasses(ClassRegistry& registry);

}  // namespace wh::pkgcheck
