/*
 * Chooses between the build tree and the installed layout by where the executable lies, then lets
 * the environment replace the packages folder alone. Only that folder is checked for existence;
 * the icon and module paths are returned untested.
 */
#include "app/game_files.h"

#include <system_error>

namespace wh {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& p) {
    // With an error code, a missing or unreadable path gives false instead of an exception.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Compares the folders on disk, not their spelling, so a symbolic link matches. If the build
    // folder no longer exists the result is false and the installed layout is used.
    return fs::equivalent(a, b, ec);
}

}  // namespace

std::optional<GameFiles> locateGameFiles(const fs::path& executableDir,
                                         const EnvironmentLookup& env, const BuildPlaces& places,
                                         std::string& error) {
    GameFiles files;
    // Resolved as text alone: /opt/wh/bin with ../share gives /opt/wh/share.
    const fs::path data = (executableDir / places.dataFromBin).lexically_normal();
    const fs::path installed = data / "woolhaven" / "ressources";
    const bool inBuildTree = sameFolder(executableDir, places.buildDir);
    if (inBuildTree) {
        files.ressources = places.sourceDir / "ressources";
        files.icon = places.sourceDir / "app" / "desktop" / "woolhaven_256.png";
        files.webEngine = places.buildDir / kWebEngineModule;
    } else {
        files.ressources = installed;
        files.icon = data / "icons" / "hicolor" / "256x256" / "apps" / "woolhaven.png";
        files.webEngine =
            (executableDir / places.libFromBin).lexically_normal() / "woolhaven" / kWebEngineModule;
    }
    const std::optional<std::string> chosen = env(kRessourcesVariable);
    // A variable that is set but empty counts as unset.
    const bool overridden = chosen && !chosen->empty();
    if (overridden) files.ressources = *chosen;
    if (!isFolder(files.ressources)) {
        error = "the game's packages are not in " + files.ressources.string();
        if (!overridden) {
            error +=
                std::string(" (set ") + kRessourcesVariable + " to the folder that holds them)";
        }
        return std::nullopt;
    }
    return files;
}

}  // namespace wh
