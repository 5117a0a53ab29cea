/*
 * Passes the checker's registry straight to the game's own registration.
 */
#include "tools/pkgcheck/game_classes.h"

#include "actors/game_classes.h"

namespace wh::pkgcheck {

// The wh:: is needed: the bare name also finds this function.
void registerGameClasses(ClassRegistry& registry) {
    wh::registerGameClasses(registry);
}

}  // namespace wh::pkgcheck
