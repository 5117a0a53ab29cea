#pragma once
// Makes an actor kind by its class name, as a package's binding would, from the game's one class
// list: for tests that need a kind without going through a package.

#include <memory>
#include <stdexcept>
#include <string>

#include "actors/game_classes.h"
#include "runtime/content/class_registry.h"

namespace wh::test {

// The kind `className` in form `form` ("" for a kind's only form); throws when there is none.
inline std::unique_ptr<Actor> makeKind(const std::string& className, const std::string& form = "") {
    std::string error;
    auto actor = makeFromClasses(gameClasses(), {className, className, form, nullptr}, error);
    if (!actor) throw std::invalid_argument(error);
    return actor;
}

}  // namespace wh::test
