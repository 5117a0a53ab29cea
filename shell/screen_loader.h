#pragma once
// How the shell gets its screens: it asks for a package by path and hears back when the package
// has initialised (its screen exists: level and trivia screens are taken over then) and when it
// has loaded completely (intro and home are taken over then), or that it failed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/loaded_screen.h"
#include "game/package_paths.h"

namespace wh {

// One load. Dropping it without unload() also unloads.
class ScreenLoad {
  public:
    virtual ~ScreenLoad() = default;
    // The package's screen, from the initialised report on; the shell takes it once and puts it
    // on its display. nullptr before the report or after it has been taken.
    virtual std::unique_ptr<LoadedScreen> takeScreen() = 0;
    // Unloads the package and stops everything it still runs (sounds, timers). The screen has
    // been ended and destroyed before this is called.
    virtual void unload() = 0;
};

struct ScreenLoadReports {
    std::function<void()> initialised;
    std::function<void()> complete;
    std::function<void(const std::string& error)> failed;
};

class ScreenLoader {
  public:
    virtual ~ScreenLoader() = default;
    // Starts loading the package at `path` ("ressources/intro", "ressources/level_7"). Reports
    // arrive later, from poll(), never from inside load(): first initialised, then complete,
    // or failed instead.
    virtual std::unique_ptr<ScreenLoad> load(const std::string& path,
                                             ScreenLoadReports reports) = 0;
    // Called by the shell at the start of every frame, also in the background: delivers the
    // reports that are due.
    virtual void poll() = 0;
};

}  // namespace wh
