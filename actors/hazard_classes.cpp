/*
 * Gathers six hazard classes in one table, built on first use, and registers them by handing over
 * that table.
 */
#include "actors/hazard_classes.h"

#include "actors/bomb.h"
#include "actors/cloud.h"
#include "actors/mine.h"
#include "actors/spikey.h"
#include "actors/trap.h"
#include "actors/wolf.h"

namespace wh {

const std::vector<ActorClass>& hazardClasses() {
    static const std::vector<ActorClass> all = {
        classEntry<Wolf_>("Wolf_"), classEntry<Cloud_>("Cloud_"), classEntry<Spikey_>("Spikey_"),
        classEntry<Mine_>("Mine_"), classEntry<Trap_>("Trap_"),   classEntry<Bomb_>("Bomb_"),
    };
    return all;
}

// Works from the table alone, so a class added there is registered with no change here.
void registerHazardClasses(ClassRegistry& registry) {
    registerClasses(registry, hazardClasses());
}

}  // namespace wh
