/*
 * Converts between level numbers, package names or paths and screen kinds, and checks that a
 * loaded screen has the class its kind calls for.
 */
#include "game/package_paths.h"

#include "game/save_record.h"

namespace wh {

std::string levelPath(int n) {
    return "ressources/level_" + std::to_string(n);
}

std::optional<int> levelFromPath(std::string_view path) {
    constexpr std::string_view prefix = "ressources/level_";
    // substr stops at the end of a short path, so such a path fails the comparison instead of
    // throwing.
    if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
    return parseLevelNumber(path.substr(prefix.size()));
}

std::optional<ScreenKind> screenKindOfPackage(std::string_view name) {
    if (name == "intro") return ScreenKind::Intro;
    if (name == "home") return ScreenKind::Home;
    if (name == "trivia") return ScreenKind::Trivia;
    constexpr std::string_view prefix = "level_";
    if (name.substr(0, prefix.size()) == prefix && parseLevelNumber(name.substr(prefix.size())))
        return ScreenKind::Level;
    return std::nullopt;
}

const char* screenKindName(ScreenKind kind) {
    // Indexed by the enum's value, so the order must follow ScreenKind: Trivia is 3 and picks
    // "trivia".
    static const char* names[] = {"intro", "home", "level", "trivia"};
    return names[static_cast<int>(kind)];
}

// The reported kind alone does not prove the class, so the cast confirms it too.
bool screenFits(const LoadedScreen& screen, ScreenKind kind) {
    if (screen.kind() != kind) return false;
    return kind == ScreenKind::Intro ? dynamic_cast<const IntroContract*>(&screen) != nullptr
                                     : dynamic_cast<const SceneScreen*>(&screen) != nullptr;
}

const std::vector<std::string>& packagesTheGameNeeds() {
    static const std::vector<std::string> names = {"shell", "intro", "home", "level_1", "trivia"};
    return names;
}

}  // namespace wh
