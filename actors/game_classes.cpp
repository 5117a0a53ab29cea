/*
 * Joins three class lists into one table, built on the first call and reused afterwards, and
 * registers that table.
 */
#include "actors/game_classes.h"

#include "actors/cast_classes.h"
#include "actors/home_classes.h"

namespace wh {

const std::vector<ActorClass>& gameClasses() {
    static const std::vector<ActorClass> all = [] {
        // A copy, so appending to it leaves the list behind actorClasses() unchanged.
        std::vector<ActorClass> classes = actorClasses();
        for (const auto* list : {&castClasses(), &homeActorClasses()})
            classes.insert(classes.end(), list->begin(), list->end());
        return classes;
    }();
    return all;
}

void registerGameClasses(ClassRegistry& registry) {
    registerClasses(registry, gameClasses());
}

}  // namespace wh
