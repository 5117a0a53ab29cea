#pragma once
// Every compiled actor class a package may bind its symbols to: the interface and scenery
// classes (actor_classes), the level cast (cast_classes) and the home forms (home_classes). The
// game and the package checker share this one list. A kind without behaviour of its own is a row
// of its family's table (Button, DigitStrip, Icon, Scenery); a kind with behaviour is a file pair
// and one line in the list it belongs to (a hazard: cast_classes.cpp).

#include <vector>

#include "actors/actor_classes.h"

namespace wh {

class ClassRegistry;

// The interface, cast and home classes, in that order.
const std::vector<ActorClass>& gameClasses();

// Registers every class of gameClasses() under its name.
void registerGameClasses(ClassRegistry& registry);

}  // namespace wh
