#include "app/game_screens.h"

#include <string>

#include "level/level_registration.h"
#include "runtime/host/application.h"
#include "screens/home/register_home.h"
#include "shell/intro_screen.h"
#include "shell/screen_registry.h"

namespace wh {

void registerGameScreens(ScreenRegistry& screens, Runtime& runtime) {
    registerIntroScreen(screens, [&runtime](const std::string& line) { runtime.trace.line(line); });
    registerHomeScreen(screens, &runtime.random, &runtime.trace);
    registerLevelScreen(screens, runtime);
}

}  // namespace wh
