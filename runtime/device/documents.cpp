#include "runtime/device/documents.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace wh {

EnvironmentLookup processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* v = std::getenv(std::string(name).c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

namespace {

std::optional<std::string> nonEmpty(const EnvironmentLookup& env, std::string_view name) {
    auto v = env(name);
    if (v && !v->empty()) return v;
    return std::nullopt;
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: "$HOME/..." or an absolute path.
std::optional<std::filesystem::path> fromUserDirs(const std::filesystem::path& file,
                                                  const std::optional<std::string>& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) {
            if (!home) return std::nullopt;
            std::string tail = value.substr(5);
            if (!tail.empty() && tail.front() != '/') return std::nullopt;  // "$HOMEX" is no home
            while (!tail.empty() && tail.front() == '/') tail.erase(tail.begin());
            return tail.empty() ? std::filesystem::path(*home)
                                : std::filesystem::path(*home) / tail;
        }
        if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path findDocumentsFolder(const EnvironmentLookup& env) {
    if (auto v = nonEmpty(env, "WOOLHAVEN_DOCUMENTS")) return *v;
    if (auto v = nonEmpty(env, "XDG_DOCUMENTS_DIR")) return *v;
    const auto home = nonEmpty(env, "HOME");
    std::optional<std::filesystem::path> config;
    if (auto v = nonEmpty(env, "XDG_CONFIG_HOME"))
        config = *v;
    else if (home)
        config = std::filesystem::path(*home) / ".config";
    if (config) {
        if (auto p = fromUserDirs(*config / "user-dirs.dirs", home)) return *p;
    }
    if (home) return std::filesystem::path(*home) / "Documents";
    return "Documents";
}

bool isWebAddress(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string lowered;
    for (char c : url.substr(0, 8))
        lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t rest = 0;
    if (lowered.starts_with("http://"))
        rest = 7;
    else if (lowered.starts_with("https://"))
        rest = 8;
    else
        return false;
    // A host must follow: something before the first '/', '?' or '#'.
    const std::string_view after = url.substr(rest);
    const size_t end = after.find_first_of("/?#");
    return end != 0 && !after.empty();
}

}  // namespace wh
