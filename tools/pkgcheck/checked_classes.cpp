// The class list the checker makes bindings with: every class the game's packages and the legacy
// packages bind their symbols to.

#include "actors/game_classes.h"
#include "legacy/legacy_classes.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

void registerCheckedClasses(ClassRegistry& registry) {
    registerGameClasses(registry);
    registerLegacyClasses(registry);
}

}  // namespace wh::pkgcheck
