/*
 * Fills the class and screen registries and then links them into the shell's set-up. The set-up's
 * other fields, such as the web layer and the stop signals, are left for the caller.
 */
#include "app/game_screens.h"

#include <string>
#include <utility>

#include "actors/game_classes.h"
#include "game/screen_registry.h"
#include "runtime/host/application.h"
#include "screens/home/register_home.h"
#include "screens/level/level_registration.h"
#include "screens/trivia/trivia_registration.h"
#include "shell/intro_screen.h"

namespace wh {

void registerGameScreens(ScreenRegistry& screens, Runtime& runtime) {
    // The intro takes a function for its trace lines, so the runtime's trace is wrapped in one
    // that holds the runtime by reference.
    registerIntroScreen(screens, [&runtime](const std::string& line) { runtime.trace.line(line); });
    registerHomeScreen(screens, &runtime.random, &runtime.trace);
    registerLevelScreen(screens, runtime);
    registerTriviaScreen(screens, runtime);
}

GameParts::GameParts(Runtime& runtime, std::filesystem::path ressources) {
    registerGameClasses(classes);
    registerGameScreens(screens, runtime);
    setup.ressourcesRoot = std::move(ressources);
    // These are borrowed addresses: a copy of setup must not be used once this object is gone.
    setup.classes = &classes;
    setup.screens = &screens;
}

}  // namespace wh
