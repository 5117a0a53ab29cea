#pragma once
// The legacy screens made from their loaded packages: the stage's content becomes the screen's,
// its library gives the frames and sounds. A package whose stage lacks an object the screen needs
// is refused with the names of what is missing.

#include <memory>
#include <string>

#include "legacy/prototype_level_screen.h"
#include "legacy/prototype_menu_screen.h"

namespace wh {

class Package;

// The screen classes the legacy packages' manifests name.
inline constexpr const char* kPrototypeLevelClass = "PrototypeLevelScreen";
inline constexpr const char* kPrototypeMenuClass = "PrototypeMenuScreen";

// nullptr (with `error` set) when the package is not a prototype level or a menu.
std::unique_ptr<PrototypeLevelScreen> makePrototypeLevel(Package& package, ProtoServices services,
                                                         std::string& error);
std::unique_ptr<PrototypeMenuScreen> makePrototypeMenu(Package& package, MenuServices services,
                                                       std::string& error);

}  // namespace wh
