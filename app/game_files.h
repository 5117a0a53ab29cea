#pragma once
// Where the game's own files are: its packages, its icon and its web engine's module.
//
// An installed game keeps them beside its executable: <prefix>/bin/woolhaven reads
// <prefix>/share/woolhaven/ressources and <prefix>/share/icons/hicolor/256x256/apps/woolhaven.png,
// wherever the prefix was moved. The game run from its build folder reads them from the source
// tree it was built from. WOOLHAVEN_RESSOURCES names another packages folder. The web engine's
// module is <prefix>/lib/woolhaven/woolhaven-webkit.so, or in the build folder beside the game.

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/device/documents.h"

namespace wh {

inline constexpr const char* kRessourcesVariable = "WOOLHAVEN_RESSOURCES";

// How this executable was built: the data folder relative to the installed executable's folder,
// the build folder and the source tree.
struct BuildPlaces {
    std::filesystem::path dataFromBin;  // "../share"
    std::filesystem::path buildDir;
    std::filesystem::path sourceDir;
    std::filesystem::path libFromBin;  // "../lib"
};

inline constexpr const char* kWebEngineModule = "woolhaven-webkit.so";

struct GameFiles {
    std::filesystem::path ressources;
    std::filesystem::path icon;       // may be missing: the window then has no icon
    std::filesystem::path webEngine;  // may be missing: web pages then show nothing
};

// `executableDir` is the folder of the running executable. Returns nullopt with `error` saying
// where the packages were looked for when none of the places has them.
std::optional<GameFiles> locateGameFiles(const std::filesystem::path& executableDir,
                                         const EnvironmentLookup& env, const BuildPlaces& places,
                                         std::string& error);

}  // namespace wh
