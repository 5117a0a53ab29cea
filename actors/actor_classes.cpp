/*
 * Turns the class name in a manifest's binding into an actor. The name is matched against a list
 * of ActorClass entries, the form is chosen and adjusted by the binding's settings, and the
 * entry's `make` builds the actor. makeFromClasses does this directly and passes back the reason
 * for a failure, while registerClasses wraps the same steps in one factory per class.
 */
#include "actors/actor_classes.h"

#include "actors/answer_animation.h"
#include "actors/button.h"
#include "actors/digit_row.h"
#include "actors/dpad.h"
#include "actors/icon.h"
#include "actors/life.h"
#include "actors/question_panel.h"
#include "actors/scenery.h"
#include "actors/speaker.h"
#include "runtime/content/class_registry.h"

namespace wh {

namespace {

// Makes `cls`'s actor for the binding, or nullptr with `error` set on a form it lacks.
std::unique_ptr<Actor> makeFromClass(const ActorClass& cls, const ClassBinding& binding,
                                     std::string& error) {
    try {
        // A copy, so one binding's settings never leak into the form list the class shares with
        // other bindings.
        FormSpec form = chooseForm(cls.className, cls.forms, binding.form);
        // Has to come before `make`, because the Actor constructor stores its own copy of the form
        // and applies it at once.
        applySettings(form, binding.settings);
        return cls.make(form);
    } catch (const FormError& e) {
        // Only a FormError becomes a message with a null result; other exceptions pass through to
        // the caller.
        error = "symbol " + binding.symbol + ": " + e.what();
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<Actor> makeFromClasses(const std::vector<ActorClass>& classes,
                                       const ClassBinding& binding, std::string& error,
                                       std::string_view kind) {
    for (const ActorClass& cls : classes) {
        // The first entry with the name decides: if its form is refused, the search ends with that
        // error and no later entry is tried.
        if (cls.className == binding.className) return makeFromClass(cls, binding, error);
    }
    error = "symbol " + binding.symbol + ": no " + std::string(kind) + " class \"" +
            binding.className + "\"";
    return nullptr;
}

void registerClasses(ClassRegistry& registry, const std::vector<ActorClass>& classes) {
    // Each factory keeps its own copy of the class, so the list need not outlive the registry.
    for (const ActorClass& cls : classes) {
        registry.add(cls.className, [cls](const ClassBinding& binding) -> std::unique_ptr<Clip> {
            std::string unused;  // the library reports a binding that made nothing
            return makeFromClass(cls, binding, unused);
        });
    }
}

const std::vector<ActorClass>& actorClasses() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<ActorClass> all = [] {
        std::vector<ActorClass> classes;
        appendKinds<Button>(classes, Button::kinds());
        appendKinds<DigitStrip>(classes, DigitStrip::kinds());
        // A row carries its symbol stem separately from its class name, as with class "Invite" and
        // prefix "Invite_"; classEntry passes only the form to the constructor.
        appendKinds<Icon>(classes, Icon::kinds());
        classes.push_back(classEntry<Dpad_>("Dpad_"));
        classes.push_back(classEntry<Life_>("Life_"));
        classes.push_back(classEntry<Speaker_>("Speaker_"));
        appendKinds<AnswerAnimation>(classes, AnswerAnimation::kinds());
        classes.push_back(classEntry<Screen_>("Screen_"));
        appendKinds<Scenery>(classes, Scenery::kinds());
        return classes;
    }();
    return all;
}

std::unique_ptr<Actor> makeActor(const ClassBinding& binding, std::string& error) {
    return makeFromClasses(actorClasses(), binding, error, "actor");
}

void registerActorClasses(ClassRegistry& registry) {
    registerClasses(registry, actorClasses());
}

}  // namespace wh
