#pragma once
// The cast of a level: the dog, the sheep, the spare heart and the hazards, bindable by class
// name.

#include <memory>
#include <string>
#include <vector>

#include "actors/actor_classes.h"

namespace wh {

class ClassRegistry;
struct ClassBinding;

// `Hound_`, `Sheep_`, `Heart_`, `Wolf_`, `Cloud_`, `Spikey_`, `Mine_`, `Trap_`, `Bomb_`, with
// their forms.
const std::vector<ActorClass>& castClasses();

// Makes the cast actor a binding asks for (its form, the binding's settings merged over the
// form's); nullptr with `error` set on an unknown class or form.
std::unique_ptr<Actor> makeCastActor(const ClassBinding& binding, std::string& error);

// Registers every class of castClasses() under its name.
void registerCastClasses(ClassRegistry& registry);

}  // namespace wh
