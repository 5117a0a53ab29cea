#pragma once
// How the shell gets its screens: it asks for a package by path and hears back when the package
// has initialised (its screen exists: level and trivia screens are taken over then) and when it
// has loaded completely (intro and home are taken over then), or that it failed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/loaded_screen.h"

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

// Package paths, always built from a checked level number.
inline constexpr const char* kIntroPath = "ressources/intro";
inline constexpr const char* kHomePath = "ressources/home";
inline constexpr const char* kTriviaPath = "ressources/trivia";
// "ressources/level_" + n; n must be 1..62.
std::string levelPath(int n);
// The level number of a level package path: exactly "ressources/level_" + a level number text
// (see parseLevelNumber). Nothing for any other path.
std::optional<int> levelFromPath(std::string_view path);

// The kind of screen the shell takes from a package it loads by name: "intro", "home", "trivia"
// and "level_1" to "level_62". Nothing for any other package (the shell's own, shared art).
std::optional<ScreenKind> screenKindOfPackage(std::string_view name);
// "intro", "home", "level" or "trivia".
const char* screenKindName(ScreenKind kind);
// Whether the shell can take `screen` over as a screen of that kind.
bool screenFits(const LoadedScreen& screen, ScreenKind kind);
// The packages without which the game cannot be played: the shell's own, the intro and the home
// screen it starts with (without them it cannot start), and the first level.
const std::vector<std::string>& packagesTheGameNeeds();

}  // namespace wh
