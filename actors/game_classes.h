#pragma once
// Every compiled actor class a package may bind its symbols to: the interface and scenery
// classes, the level cast, the hazards and the home forms. The game and the package checker
// share this list.

namespace wh {

class ClassRegistry;

void registerGameClasses(ClassRegistry& registry);

}  // namespace wh
