#pragma once
// Registers the level screen under the name level package manifests give in "screen".

#include "game/screen_registry.h"
#include "screens/level/level_screen.h"

namespace wh {

struct Runtime;

// Registers "LevelScreen": made from a loaded package's stage content, its library and sounds,
// with the level's hazard sound set as its manifest gives it (hazardSoundSet). A package whose
// stage lacks a named instance the screen needs is refused (the factory traces why and makes
// nothing).
void registerLevelScreen(ScreenRegistry& registry, LevelServices services);
// The same with the timer, random source, input and trace of a host's runtime.
void registerLevelScreen(ScreenRegistry& registry, Runtime& runtime);

// Makes the level screen of a loaded package; nullptr (with `error` set) when its content is
// not a level.
std::unique_ptr<LevelScreen> makeLevelScreen(const Package& package, const LevelServices& services,
                                             std::string& error);

}  // namespace wh
