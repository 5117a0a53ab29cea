#pragma once
// The compiled actor classes that package manifests can bind symbols to, by class name.

#include <functional>
#include <memory>
#include <string>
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

// Every actor class built here, in a fixed order.
const std::vector<ActorClass>& actorClasses();

// Makes the actor a binding asks for: the class's form named by the binding, with the binding's
// settings merged over the form's. On an unknown class or form returns nullptr and, when `error`
// is given, says why.
std::unique_ptr<Actor> makeActor(const ClassBinding& binding, std::string* error = nullptr);

// Registers every class of actorClasses() under its name.
void registerActorClasses(ClassRegistry& registry);

}  // namespace wh
