#include "actors/cast_classes.h"

#include "actors/heart.h"
#include "actors/hound.h"
#include "actors/sheep.h"
#include "runtime/content/class_registry.h"

namespace wh {

namespace {

template <class T>
ActorClass castEntry(const char* className) {
    return ActorClass{className, T::forms(),
                      [](const FormSpec& form) { return std::make_unique<T>(form); }};
}

}  // namespace

const std::vector<ActorClass>& castClasses() {
    static const std::vector<ActorClass> all = {
        castEntry<Hound_>("Hound_"),
        castEntry<Sheep_>("Sheep_"),
        castEntry<Heart_>("Heart_"),
    };
    return all;
}

std::unique_ptr<Actor> makeCastActor(const ClassBinding& binding, std::string* error) {
    for (const ActorClass& cls : castClasses()) {
        if (cls.className != binding.className) continue;
        try {
            FormSpec form = chooseForm(cls.className, cls.forms, binding.form);
            if (binding.settings.is_object()) form.settings.merge_patch(binding.settings);
            return cls.make(form);
        } catch (const FormError& e) {
            if (error) *error = "symbol " + binding.symbol + ": " + e.what();
            return nullptr;
        }
    }
    if (error)
        *error = "symbol " + binding.symbol + ": no cast class \"" + binding.className + "\"";
    return nullptr;
}

void registerCastClasses(ClassRegistry& registry) {
    for (const ActorClass& cls : castClasses()) {
        registry.add(cls.className, [](const ClassBinding& binding) -> std::unique_ptr<Clip> {
            return makeCastActor(binding);
        });
    }
}

}  // namespace wh
