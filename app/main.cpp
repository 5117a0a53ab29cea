// Woolhaven: opens the game window and runs the shell, which plays the intro, the home screen,
// the levels and the quiz until the player quits. `woolhaven --legacy` runs the older world-map
// menu and the prototype level instead, in their own host.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/desktop_web.h"
#include "app/game_screens.h"
#include "app/game_shell.h"
#include "app/start_up.h"
#include "legacy/legacy_classes.h"
#include "legacy/legacy_host.h"
#include "runtime/content/class_registry.h"
#include "runtime/device/stop_signals.h"
#include "runtime/host/sdl_host.h"

namespace {

// The old world-map menu and the prototype level, which the shell never loads, in the host of
// their own until the player quits.
int runLegacy(wh::SdlHost& host, const std::filesystem::path& ressources) {
    wh::ClassRegistry classes;
    wh::registerLegacyClasses(classes);
    wh::LegacySetup setup;
    setup.ressourcesRoot = ressources;
    setup.classes = &classes;
    wh::LegacyHost legacy(setup);
    const int code = host.run(legacy);
    return legacy.exitCode() != 0 ? legacy.exitCode() : code;
}

}  // namespace

int main(int argc, char** argv) {
    wh::SdlHostOptions options;
    std::filesystem::path ressources;
    if (const auto stop = wh::prepareStart(argc, argv, options, ressources)) return *stop;

    std::string error;
    auto host = wh::SdlHost::create(error, options);
    if (!host) {
        std::fprintf(stderr, "woolhaven: cannot start: %s\n", error.c_str());
        return 1;
    }
    if (wh::parseCommandLine(argc, argv).legacy) return runLegacy(*host, ressources);
    wh::Runtime& runtime = host->runtime();
    // From here SIGTERM and SIGINT end the game at once until its loop runs, then through it.
    wh::StopSignals stopSignals;

    wh::GameParts game(runtime, ressources);
    wh::ShellSetup& setup = game.setup;
    setup.stopSignals = &stopSignals;
    const auto web = wh::DesktopWeb::create(*host, setup.ressourcesRoot, wh::webEngineModule());
    setup.web = web ? &web->layer() : nullptr;
    try {
        return wh::runShell(*host, setup);
    } catch (const std::exception& e) {
        // A fault the game did not foresee ends it with a message rather than an abort.
        std::fprintf(stderr, "woolhaven: stopped by an internal error: %s\n", e.what());
        return 1;
    }
}
