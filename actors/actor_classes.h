#pragma once
// The compiled actor classes that package manifests can bind symbols to, by class name, and the
// helpers every list of such classes (interface, cast, home) shares: an entry per class, making
// the actor a binding asks for, and registering a list with a class registry.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actor.h"

namespace wh {

class ClassRegistry;
struct ClassBinding;

struct ActorClass {
    std::string className;        // the name manifests use ("Back_", "Invite", "Score_", ...)
    std::vector<FormSpec> forms;  // the class's forms; a manifest picks one by name
    std::function<std::unique_ptr<Actor>(const FormSpec&)> make;
};

// The entry of class T under `className`: T's forms, and T made from the chosen form. For a kind
// with behaviour of its own (a file pair).
template <class T>
ActorClass classEntry(const char* className) {
    return ActorClass{className, T::forms(),
                      [](const FormSpec& form) { return std::make_unique<T>(form); }};
}

// The entries of the rows of a family's table: each kind made as a `Family` with its prefix.
template <class Family>
void appendKinds(std::vector<ActorClass>& classes, const std::vector<ActorKind>& kinds) {
    for (const ActorKind& kind : kinds) {
        classes.push_back({kind.className, kind.forms, [prefix = kind.prefix](const FormSpec& f) {
                               return std::make_unique<Family>(prefix, f);
                           }});
    }
}

// Makes the actor a binding asks for from the class of `classes` it names: the class's form named
// by the binding, with the binding's settings merged over the form's. On an unknown class or form
// returns nullptr and sets `error` to why; `kind` names the list in the error for an unknown
// class ("no actor class \"Wolfy_\"").
std::unique_ptr<Actor> makeFromClasses(const std::vector<ActorClass>& classes,
                                       const ClassBinding& binding, std::string& error,
                                       std::string_view kind = "actor");

// Registers every class of `classes` under its name; a factory makes nothing for a form its class
// lacks.
void registerClasses(ClassRegistry& registry, const std::vector<ActorClass>& classes);

// The interface and scenery classes, in a fixed order: the buttons, digit strips, icons and
// scenery pieces of their families' tables, then the interface kinds with behaviour of their own.
const std::vector<ActorClass>& actorClasses();

// makeFromClasses over actorClasses().
std::unique_ptr<Actor> makeActor(const ClassBinding& binding, std::string& error);

// Registers every class of actorClasses() under its name.
void registerActorClasses(ClassRegistry& registry);

}  // namespace wh
