#pragma once
// The compiled screens the game's packages name in "screen", registered once for the game and
// for the package checker, so both make every screen the same way.

namespace wh {

class ScreenRegistry;
struct Runtime;

// Registers "IntroScreen", "HomeScreen", "LevelScreen" and "TriviaScreen" with the runtime's trace, random
// source, timer and input. The runtime must outlive every screen made.
void registerGameScreens(ScreenRegistry& screens, Runtime& runtime);

}  // namespace wh
