// Woolhaven: opens the game window and runs the shell, which plays the intro, the home screen,
// the levels and the quiz until the player quits.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "actors/game_classes.h"
#include "app/desktop_web.h"
#include "app/game_shell.h"
#include "game/screen_registry.h"
#include "runtime/content/class_registry.h"
#include "runtime/host/sdl_host.h"
#include "screens/home/register_home.h"
#include "screens/level/level_registration.h"
#include "screens/trivia/trivia_registration.h"
#include "shell/intro_screen.h"

namespace {

std::filesystem::path ressourcesRoot() {
    if (const char* env = std::getenv("WOOLHAVEN_RESSOURCES"); env && *env) return env;
    return std::filesystem::path(WH_SOURCE_DIR) / "ressources";
}

}  // namespace

int main(int, char**) {
    std::string error;
    auto host = wh::SdlHost::create(error);
    if (!host) {
        std::fprintf(stderr, "woolhaven: cannot start: %s\n", error.c_str());
        return 1;
    }
    wh::Runtime& runtime = host->runtime();

    wh::ClassRegistry classes;
    wh::registerGameClasses(classes);

    wh::ScreenRegistry screens;
    wh::registerIntroScreen(screens,
                            [&runtime](const std::string& line) { runtime.trace.line(line); });
    wh::registerHomeScreen(screens, &runtime.random);
    wh::registerLevelScreen(screens, runtime);
    wh::registerTriviaScreen(screens, runtime);

    wh::ShellSetup setup;
    setup.ressourcesRoot = ressourcesRoot();
    setup.classes = &classes;
    setup.screens = &screens;
    const auto web = wh::DesktopWeb::create(*host, setup.ressourcesRoot);
    setup.web = web ? &web->layer() : nullptr;
    try {
        return wh::runShell(*host, setup);
    } catch (const std::exception& e) {
        // A fault the game did not foresee ends it with a message rather than an abort.
        std::fprintf(stderr, "woolhaven: stopped by an internal error: %s\n", e.what());
        return 1;
    }
}
