#pragma once
// The compiled screens the game's packages name in "screen", registered once for the game and
// for the package checker, so both make every screen the same way.

#include <filesystem>

#include "app/game_shell.h"
#include "game/screen_registry.h"
#include "runtime/content/class_registry.h"

namespace wh {

struct Runtime;

// Registers "IntroScreen", "HomeScreen", "LevelScreen" and "TriviaScreen" with the runtime's trace,
// random source, timer and input. The runtime must outlive every screen made.
void registerGameScreens(ScreenRegistry& screens, Runtime& runtime);

// Every actor class and screen of the game, and the shell's set-up over them and the packages
// in `ressources`: what the game's window and the window bot run. Not to be copied: the set-up
// points at the registries.
struct GameParts {
    GameParts(Runtime& runtime, std::filesystem::path ressources);
    GameParts(const GameParts&) = delete;
    GameParts& operator=(const GameParts&) = delete;

    ClassRegistry classes;
    ScreenRegistry screens;
    ShellSetup setup;
};

}  // namespace wh
