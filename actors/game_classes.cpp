#include "actors/game_classes.h"

#include "actors/actor_classes.h"
#include "actors/cast_classes.h"
#include "actors/hazard_classes.h"
#include "actors/home_classes.h"

namespace wh {

void registerGameClasses(ClassRegistry& registry) {
    registerActorClasses(registry);
    registerCastClasses(registry);
    registerHazardClasses(registry);
    registerHomeClasses(registry);
}

}  // namespace wh
