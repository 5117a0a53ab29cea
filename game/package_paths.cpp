#include "game/package_paths.h"

#include "game/save_record.h"

namespace wh {

std::string levelPath(int n) {
    return "ressources/level_" + std::to_string(n);
}

std::optional<int> levelFromPath(std::string_view path) {
    constexpr std::string_view prefix = "ressources/level_";
    if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
    return parseLevelNumber(path.substr(prefix.size()));
}

}  // namespace wh
