#pragma once
// The prelude every screen package goes through before its screen is made: the stage content
// made from the package's library, and the named instances the screen finds on it. Each screen
// lists what it needs once, as a table; its factory refuses content the table finds wanting (the
// home screen alone takes it and says what it lacks).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/container.h"

namespace wh {

class Library;
class Package;

// One instance a screen finds on its stage by name, and what it must be.
struct NamedNeed {
    const char* name;
    bool (*fits)(const DisplayObject&);
    const char* kind = "";  // what it must be, told after its name when it is not ("MenuNums")
};

// Any object will do (a plain clip, a marker).
inline bool anyObject(const DisplayObject&) {
    return true;
}
// An object of class T.
template <class T>
bool isA(const DisplayObject& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
}

// The needs `stage` does not meet, in table order: the name, and the kind when the table gives
// one ("speaker (MenuSpeaker)"). Empty when the stage holds them all.
std::vector<std::string> missingNamed(const Container& stage, const std::vector<NamedNeed>& needs);

// A stage made only in part (a bound reached, an instance that cannot be made): refused for
// what stopped it, or taken with the faults told where the library reports its faults.
enum class PartStage { Refused, Told };

// What a screen finds wrong with stage content it was handed: "" when it takes the content,
// else the whole refusal.
using StageCheck = std::function<std::string(const Container& stage)>;

// The stage content of `package` for its screen; nullptr with `error` set when the package has
// no stage, a stage made in part is refused, or `check` (when given) refuses it.
std::unique_ptr<Container> screenStage(const Package& package, const StageCheck& check,
                                       PartStage part, std::string& error);
// The same from the library of the package named `packageName`.
std::unique_ptr<Container> screenStage(const Library& library, const std::string& packageName,
                                       const StageCheck& check, PartStage part, std::string& error);

// "`head` a b c": the names told after a head, each after a space.
std::string listed(std::string head, const std::vector<std::string>& names);

}  // namespace wh
