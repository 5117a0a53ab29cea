#include "actors/home_classes.h"

#include "actors/home_cloud.h"
#include "actors/home_dog.h"
#include "actors/home_sheep.h"
#include "runtime/content/class_registry.h"

namespace wh {

namespace {

template <class T>
ActorClass homeEntry(const char* className) {
    return ActorClass{className, T::forms(),
                      [](const FormSpec& form) { return std::make_unique<T>(form); }};
}

}  // namespace

const std::vector<ActorClass>& homeActorClasses() {
    static const std::vector<ActorClass> all = {
        homeEntry<HomeHound>("HomeHound"),
        homeEntry<HomeSheep>("HomeSheep"),
        homeEntry<HomeCloud>("HomeCloud"),
    };
    return all;
}

void registerHomeClasses(ClassRegistry& registry) {
    for (const ActorClass& cls : homeActorClasses()) {
        registry.add(cls.className, [&cls](const ClassBinding& binding) -> std::unique_ptr<Clip> {
            try {
                FormSpec form = chooseForm(cls.className, cls.forms, binding.form);
                if (binding.settings.is_object()) form.settings.merge_patch(binding.settings);
                return cls.make(form);
            } catch (const FormError&) {
                return nullptr;
            }
        });
    }
}

}  // namespace wh
