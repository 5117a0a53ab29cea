#pragma once
// The package paths of the screens the game loads. A level path is always built from a checked
// level number, never taken from a screen's text.

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace wh
