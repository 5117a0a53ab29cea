#pragma once
// Every compiled class the legacy packages bind their symbols to: the prototype level's ten
// actor classes and two panels, and the old menu's sixteen actor classes. Manifests name them
// as the classes are named ("ProtoHero", "ProtoMultiPanel", "MenuDog", ...).

#include <string>
#include <vector>

namespace wh {

class ClassRegistry;

void registerLegacyClasses(ClassRegistry& registry);

// The names registered, in a fixed order.
const std::vector<std::string>& legacyClassNames();

}  // namespace wh
