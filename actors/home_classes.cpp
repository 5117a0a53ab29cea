#include "actors/home_classes.h"

#include "actors/home_cloud.h"
#include "actors/home_dog.h"
#include "actors/home_sheep.h"

namespace wh {

const std::vector<ActorClass>& homeActorClasses() {
    static const std::vector<ActorClass> all = {
        classEntry<HomeHound>("HomeHound"),
        classEntry<HomeSheep>("HomeSheep"),
        classEntry<HomeCloud>("HomeCloud"),
    };
    return all;
}

void registerHomeClasses(ClassRegistry& registry) {
    registerClasses(registry, homeActorClasses());
}

}  // namespace wh
