/*
 * Turns names from a manifest into real paths in two stages: the text is checked without touching
 * the disk, then links are resolved and the result is compared with the resolved base folder. The
 * second stage is needed because a relative text without ".." can still pass through a link. The
 * resolving functions return the canonical path, not the one they were given.
 */
#include "runtime/content/package_path.h"

#include <system_error>

namespace wh {

namespace fs = std::filesystem;

bool checkPackagePath(std::string_view text, std::string& fault) {
    if (text.empty()) {
        fault = "expected a file path, got an empty text";
        return false;
    }
    // Refused before an fs::path is built: a backslash separates folders on Windows but is an
    // ordinary character elsewhere, so one text could mean two different files.
    if (text.find('\\') != std::string_view::npos) {
        fault = "path must use '/' as separator";
        return false;
    }
    if (text.find('\0') != std::string_view::npos) {
        fault = "path contains a NUL character";
        return false;
    }
    if (text.back() == '/') {
        fault = "path must name a file, not end in '/'";
        return false;
    }
    fs::path path{std::string(text)};
    // On Windows "/art" has no drive and so isn't absolute, hence the separate test of the first
    // character.
    if (path.is_absolute() || text.front() == '/') {
        fault = "path must be relative to the package";
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            fault = "path must stay inside the package (no \"..\")";
            return false;
        }
    }
    // One spelling per file lets paths be compared as text, as the package loader does with stage
    // and library. A lone "." passes here and is stopped by the regular file test in
    // resolveInside.
    if (path.lexically_normal().generic_string() != text) {
        fault = "path must be normalised (\"" + path.lexically_normal().generic_string() + "\")";
        return false;
    }
    return true;
}

bool isPackageName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

namespace {

// Compares text only, so both paths must be canonical. From /r/home, /r/home/art gives "art",
// while /r/homework gives "../homework" and is refused, which a plain prefix test would let
// through.
bool isInside(const fs::path& base, const fs::path& target) {
    fs::path rel = target.lexically_relative(base);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::optional<fs::path> resolveInside(const fs::path& folder, std::string_view relative,
                                      std::string& fault) {
    if (!checkPackagePath(relative, fault)) return std::nullopt;
    std::error_code ec;
    fs::path base = fs::canonical(folder, ec);
    if (ec) {
        fault = "package folder not found";
        return std::nullopt;
    }
    fs::path joined = folder / fs::path(std::string(relative));
    // status() follows links: a dangling link reads as a missing file.
    if (!fs::exists(fs::status(joined, ec))) {
        fault = "file not found";
        return std::nullopt;
    }
    fs::path real = fs::canonical(joined, ec);
    if (ec) {
        fault = "file cannot be resolved: " + ec.message();
        return std::nullopt;
    }
    if (!isInside(base, real)) {
        fault = "file leads outside the package (through a symbolic link)";
        return std::nullopt;
    }
    if (!fs::is_regular_file(real, ec)) {
        fault = "not a regular file";
        return std::nullopt;
    }
    return real;
}

std::optional<fs::path> resolvePackageFolder(const fs::path& root, std::string_view name,
                                             std::string& fault) {
    if (!isPackageName(name)) {
        fault = "package name must be made of a-z, 0-9 and '_'";
        return std::nullopt;
    }
    std::error_code ec;
    fs::path base = fs::canonical(root, ec);
    if (ec) {
        fault = "ressources folder not found";
        return std::nullopt;
    }
    fs::path joined = root / fs::path(std::string(name));
    if (!fs::is_directory(joined, ec)) {
        fault = "no package of this name";
        return std::nullopt;
    }
    fs::path real = fs::canonical(joined, ec);
    // is_directory follows links, so a link to a folder elsewhere gets this far and is refused
    // here.
    if (ec || !isInside(base, real)) {
        fault = "package folder leads outside the ressources folder";
        return std::nullopt;
    }
    return real;
}

}  // namespace wh
