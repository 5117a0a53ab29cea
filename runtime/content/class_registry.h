#pragma once
// Compiled classes that package symbols can be bound to. A package never carries code: its
// manifest names a class, and the class is made by the factory registered under that name here.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/clip.h"

namespace wh {

// One manifest entry of "classes": the library symbol, the compiled class it is made as, the
// class's form (empty when the manifest names none) and free settings for the class (null when
// absent).
struct ClassBinding {
    std::string symbol;
    std::string className;
    std::string form;
    nlohmann::json settings;
};

// Makes an empty instance of a compiled class; the library fills it with the symbol's frames.
// Returns nullptr when it cannot make this binding (for example a form it does not know).
using ClassFactory = std::function<std::unique_ptr<Clip>(const ClassBinding&)>;

class ClassRegistry {
  public:
    // Registers (or replaces) the factory of a class name.
    void add(std::string className, ClassFactory factory);
    bool has(std::string_view className) const;
    // Makes an instance for the binding; nullptr when the class is unknown or its factory makes
    // nothing.
    std::unique_ptr<Clip> make(const ClassBinding& binding) const;
    std::vector<std::string> classNames() const;  // sorted

  private:
    std::map<std::string, ClassFactory, std::less<>> factories_;
};

}  // namespace wh
