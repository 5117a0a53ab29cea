// Woolhaven: opens the game window and runs the shell, which plays the intro, the home screen,
// the levels and the quiz until the player quits. `woolhaven --legacy` runs the older world-map
// menu and the prototype level instead, in their own host.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "actors/game_classes.h"
#include "app/desktop_web.h"
#include "app/game_shell.h"
#include "game/screen_registry.h"
#include "legacy/legacy_classes.h"
#include "legacy/legacy_host.h"
#include "runtime/content/class_registry.h"
#include "runtime/host/sdl_host.h"
#include "screens/home/register_home.h"
#include "screens/level/level_registration.h"
#include "shell/intro_screen.h"

namespace {

std::filesystem::path ressourcesRoot() {
    if (const char* env = std::getenv("WOOLHAVEN_RESSOURCES"); env && *env) return env;
    return std::filesystem::path(WH_SOURCE_DIR) / "ressources";
}

// Whether the command line asks for the legacy screens ("--legacy").
bool legacyAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--legacy") return true;
    return false;
}

// The old world-map menu and the prototype level, which the shell never loads, in the host of
// their own until the player quits.
int runLegacy(wh::SdlHost& host) {
    wh::ClassRegistry classes;
    wh::registerLegacyClasses(classes);
    wh::LegacySetup setup;
    setup.ressourcesRoot = ressourcesRoot();
    setup.classes = &classes;
    wh::LegacyHost legacy(setup);
    const int code = host.run(legacy);
    return legacy.exitCode() != 0 ? legacy.exitCode() : code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto host = wh::SdlHost::create(error);
    if (!host) {
        std::fprintf(stderr, "woolhaven: cannot start: %s\n", error.c_str());
        return 1;
    }
    if (legacyAsked(argc, argv)) return runLegacy(*host);
    wh::Runtime& runtime = host->runtime();

    wh::ClassRegistry classes;
    wh::registerGameClasses(classes);

    wh::ScreenRegistry screens;
    wh::registerIntroScreen(screens,
                            [&runtime](const std::string& line) { runtime.trace.line(line); });
    wh::registerHomeScreen(screens, &runtime.random);
    wh::registerLevelScreen(screens, runtime);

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
