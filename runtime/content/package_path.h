#pragma once
// Paths inside a package. A package is content only: every file it names is a relative path that
// stays inside its folder, so a manifest can never reach other files of the machine.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

// Checks the text of a path a manifest names: not empty, relative, forward slashes only, already
// normalised ("art/sky.png", not "./art//sky.png") and without "..". On failure returns false and
// sets `fault` to a short reason.
bool checkPackagePath(std::string_view text, std::string& fault);

// True for a package name: one or more of a-z, 0-9 and '_'.
bool isPackageName(std::string_view name);

// Resolves a checked relative path inside `folder`: the file must exist and, after following
// symbolic links, still lie inside `folder`. On failure returns nothing and sets `fault`.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& folder,
                                                   std::string_view relative, std::string& fault);

// Resolves the folder of the package `name` under `root`: the name must be a package name and the
// folder must exist and, after following symbolic links, lie inside `root`.
std::optional<std::filesystem::path> resolvePackageFolder(const std::filesystem::path& root,
                                                          std::string_view name,
                                                          std::string& fault);

}  // namespace wh
