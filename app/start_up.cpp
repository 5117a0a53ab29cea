/*
 * Settles the command line and the file locations before a window exists. The command line is
 * dealt with first, so help and version work even when the packages cannot be found.
 */
#include "app/start_up.h"

#include <SDL.h>

#include <cstdio>

#include "app/command_line.h"
#include "app/game_files.h"

namespace wh {

namespace {

std::filesystem::path executableFolder() {
    char* base = SDL_GetBasePath();
    // Without a base path from SDL, the current folder stands in for the executable's.
    if (!base) return std::filesystem::current_path();
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

BuildPlaces buildPlaces() {
    // Filled by position, in the member order of BuildPlaces: data, build, source, lib. Reordering
    // either side could still compile and mix up the folders.
    return {WH_DATA_FROM_BIN, WH_BUILD_DIR, WH_SOURCE_DIR, WH_LIB_FROM_BIN};
}

}  // namespace

std::filesystem::path webEngineModule() {
    std::string error;
    const auto files =
        locateGameFiles(executableFolder(), processEnvironment(), buildPlaces(), error);
    // A failed search gives an empty path, and its message is dropped.
    return files ? files->webEngine : std::filesystem::path();
}

std::optional<int> prepareStart(int argc, const char* const* argv, SdlHostOptions& host,
                                std::filesystem::path& ressources) {
    const CommandLine line = parseCommandLine(argc, argv);
    // Tested before help, so `--help --bad` prints the error and returns 2.
    if (!line.error.empty()) {
        std::fprintf(stderr, "woolhaven: %s\n%s\n", line.error.c_str(), usageLine().c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("%s\n", versionLine().c_str());
        return 0;
    }
    host.fullscreen = line.fullscreen;
    host.focusWithoutScreen = true;  // the game also plays on SDL's dummy video driver
    host.screenIsWindow = true;      // drawn at the window's resolution

    std::string error;
    const auto files =
        locateGameFiles(executableFolder(), processEnvironment(), buildPlaces(), error);
    if (!files) {
        std::fprintf(stderr, "woolhaven: cannot start: %s\n", error.c_str());
        return 1;
    }
    // Written only on success; after any earlier return the caller's path is unchanged.
    ressources = files->ressources;
    host.icon = files->icon;
    return std::nullopt;
}

}  // namespace wh
