#include "actors/home_classes.h"

#include "actors/home_cloud.h"
#include "actors/sheep.h"

namespace wh {

const std::vector<ActorClass>& homeActorClasses() {
    static const std::vector<ActorClass> all = [] {
        std::vector<ActorClass> classes;
        // The home dog only wanders (speed 2, "rR"): the template itself, with no handlers.
        FormSpec dog;
        dog.mob = 2;
        appendKinds<Actor>(classes, {{"HomeHound", "Hound_", {dog}}});
        // The home sheep is the level sheep in its wandering form, its only form here.
        FormSpec sheep = chooseForm("Sheep_", Sheep_::forms(), "wandering");
        sheep.name.clear();
        classes.push_back(
            {"HomeSheep", {sheep}, [](const FormSpec& f) { return std::make_unique<Sheep_>(f); }});
        classes.push_back(classEntry<HomeCloud>("HomeCloud"));
        return classes;
    }();
    return all;
}

void registerHomeClasses(ClassRegistry& registry) {
    registerClasses(registry, homeActorClasses());
}

}  // namespace wh
