#pragma once
// The package paths of the screens the game loads. A level path is always built from a checked
// level number, never taken from a screen's text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/loaded_screen.h"

namespace wh {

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
// screen it starts with (without them it cannot start), the first level, and the quiz that
// follows every later level.
const std::vector<std::string>& packagesTheGameNeeds();

}  // namespace wh
