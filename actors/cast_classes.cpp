#include "actors/cast_classes.h"

#include "actors/bomb.h"
#include "actors/cloud.h"
#include "actors/heart.h"
#include "actors/hound.h"
#include "actors/mine.h"
#include "actors/sheep.h"
#include "actors/spikey.h"
#include "actors/trap.h"
#include "actors/wolf.h"

namespace wh {

const std::vector<ActorClass>& castClasses() {
    // Every cast kind has behaviour of its own: one file pair each, and one line here. A new
    // kind (a hazard) is added the same way.
    static const std::vector<ActorClass> all = {
        classEntry<Hound_>("Hound_"), classEntry<Sheep_>("Sheep_"), classEntry<Heart_>("Heart_"),
        classEntry<Wolf_>("Wolf_"),   classEntry<Cloud_>("Cloud_"), classEntry<Spikey_>("Spikey_"),
        classEntry<Mine_>("Mine_"),   classEntry<Trap_>("Trap_"),   classEntry<Bomb_>("Bomb_"),
    };
    return all;
}

std::unique_ptr<Actor> makeCastActor(const ClassBinding& binding, std::string& error) {
    return makeFromClasses(castClasses(), binding, error, "cast");
}

void registerCastClasses(ClassRegistry& registry) {
    registerClasses(registry, castClasses());
}

}  // namespace wh
