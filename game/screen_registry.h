#pragma once
// Compiled screen classes by the name a package's manifest gives in "screen" ("LevelScreen").
// A package never carries code: its screen is made by the factory registered here.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/loaded_screen.h"

namespace wh {

class Package;

// Makes the screen of a loaded package; it may create what it needs from the package's library.
// Returns nullptr when it cannot.
using ScreenFactory = std::function<std::unique_ptr<LoadedScreen>(Package& package)>;

class ScreenRegistry {
  public:
    void add(std::string screenClass, ScreenFactory factory) {
        factories_[std::move(screenClass)] = std::move(factory);
    }
    bool has(std::string_view screenClass) const {
        return factories_.find(screenClass) != factories_.end();
    }
    // nullptr when the class is unknown or its factory makes nothing.
    std::unique_ptr<LoadedScreen> make(std::string_view screenClass, Package& package) const {
        auto it = factories_.find(screenClass);
        return it == factories_.end() ? nullptr : it->second(package);
    }

  private:
    std::map<std::string, ScreenFactory, std::less<>> factories_;
};

}  // namespace wh
