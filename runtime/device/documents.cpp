/*
 * Finds the user's documents folder from the environment, the account and the user-dirs.dirs file,
 * and judges web addresses by their text alone. Environment and account are reached through
 * passed-in functions, so the search runs the same way on real and substituted values. The home is
 * settled before user-dirs.dirs is read, because it decides both where that file is by default and
 * what "$HOME" inside it stands for.
 */
#include "runtime/device/documents.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "runtime/device/small_file.h"
#include "runtime/device/trace.h"

namespace wh {

EnvironmentLookup processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // A string_view need not end in a null character, which getenv requires, hence the
        // temporary string.
        const char* v = std::getenv(std::string(name).c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

HomeLookup accountHome() {
    return []() -> std::optional<std::string> {
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf returns -1 when it has no fixed limit, so a size is supplied here. The entry's
        // strings live in this buffer, which is why the folder is copied into a string before
        // returning.
        std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
        struct passwd entry {};
        struct passwd* found = nullptr;
        // An account without an entry is not an error to getpwuid_r: it returns 0 and leaves the
        // found pointer null, so both are tested.
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
            !found->pw_dir || found->pw_dir[0] == '\0')
            return std::nullopt;
        return std::string(found->pw_dir);
    };
}

namespace {

std::optional<std::string> nonEmpty(const EnvironmentLookup& env, std::string_view name) {
    auto v = env(name);
    if (v && !v->empty()) return v;
    return std::nullopt;
}

bool absolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: "$HOME/..." or an absolute path.
std::optional<std::filesystem::path> fromUserDirs(const std::filesystem::path& file,
                                                  const std::optional<std::string>& home,
                                                  Trace& trace) {
    const SmallFile read = readSmallFile(file, kUserDirsLimit);
    switch (read.status) {
        case SmallFile::Status::Read:
            break;
        // Having no such file is ordinary and stays silent; the other failures leave a trace line.
        case SmallFile::Status::Missing:
            return std::nullopt;
        case SmallFile::Status::TooLarge:
            trace.line("documents folder: " + file.string() + " is larger than " +
                       std::to_string(kUserDirsLimit / 1024) + " KiB; ignored");
            return std::nullopt;
        default:
            trace.line("documents folder: " + file.string() +
                       " is not a regular file that can be read; ignored");
            return std::nullopt;
    }
    std::istringstream in(read.bytes);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        size_t start = line.find_first_not_of(" \t");
        // The first line with this key decides: each path below returns, so later lines with the
        // same key are not looked at.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        // Trailing white space goes first, including the '\r' of a CRLF line; otherwise the
        // closing quote would not be the last character and the quotes would stay.
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) {
            if (!home) return std::nullopt;
            // For "$HOME/Docs" the tail is "/Docs". Its leading slashes must go, because joining a
            // path with an absolute one discards the left side and would give "/Docs" instead of a
            // folder under the home.
            std::string tail = value.substr(5);
            if (!tail.empty() && tail.front() != '/') return std::nullopt;  // "$HOMEX" is no home
            while (!tail.empty() && tail.front() == '/') tail.erase(tail.begin());
            return tail.empty() ? std::filesystem::path(*home)
                                : std::filesystem::path(*home) / tail;
        }
        if (absolute(value)) return std::filesystem::path(value);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path findDocumentsFolder(const EnvironmentLookup& env, Trace& trace,
                                          const HomeLookup& accountHomeLookup) {
    // This override is taken as it stands, even when it is a relative path.
    if (auto v = nonEmpty(env, "WOOLHAVEN_DOCUMENTS")) return *v;
    if (auto v = nonEmpty(env, "XDG_DOCUMENTS_DIR"); v && absolute(*v)) return *v;
    std::optional<std::string> home = nonEmpty(env, "HOME");
    // A relative HOME counts as unset, so the account is asked instead.
    if (home && !absolute(*home)) home.reset();
    if (!home && accountHomeLookup) {
        home = accountHomeLookup();
        if (home && !absolute(*home)) home.reset();
    }
    // This can be set without any home, through XDG_CONFIG_HOME; an absolute path in
    // user-dirs.dirs still works then, but a "$HOME" one gives nothing.
    std::optional<std::filesystem::path> config;
    if (auto v = nonEmpty(env, "XDG_CONFIG_HOME"); v && absolute(*v))
        config = *v;
    else if (home)
        config = std::filesystem::path(*home) / ".config";
    if (config) {
        if (auto p = fromUserDirs(*config / "user-dirs.dirs", home, trace)) return *p;
    }
    if (home) return std::filesystem::path(*home) / "Documents";
    trace.line(
        "documents folder: HOME is not set to a folder and the account has no home folder, so "
        "there is no documents folder: the game runs without saving (set HOME or "
        "WOOLHAVEN_DOCUMENTS)");
    return {};
}

std::filesystem::path findDocumentsFolder(const EnvironmentLookup& env) {
    StderrTrace trace;
    return findDocumentsFolder(env, trace, accountHome());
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
