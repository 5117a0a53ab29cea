#pragma once
// package.json, the manifest of a package: which screen class it carries, its stage document,
// the SVG documents of its library, the packages it includes and its sounds, bitmaps and class
// bindings. Every key is optional; every value is type-checked and every file path checked to be
// a plain relative path inside the package (see docs/package-manifest.md).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/content/class_registry.h"
#include "runtime/content/content_error.h"

namespace wh {

struct Manifest {
    std::string screen;                // compiled screen class; empty when none
    std::string stage;                 // stage document; empty when none
    std::vector<std::string> library;  // library documents, in lookup order
    std::vector<std::string> include;  // included package names, in lookup order
    // library name -> file, in the order the manifest lists them (a level creates its hazard
    // sounds in that order)
    std::vector<std::pair<std::string, std::string>> sounds;
    std::map<std::string, std::string> bitmaps;   // library name -> file
    std::map<std::string, ClassBinding> classes;  // symbol -> binding
};

// Parses manifest text. `file` names the manifest in error messages. Returns nothing when any
// fault was found; every fault is appended to `errors` (file, line when known, the key, the
// fault). File paths are checked as text only; see resolveInside for the files themselves.
std::optional<Manifest> parseManifest(std::string_view text, const std::string& file,
                                      std::vector<ContentError>& errors);

// Reads and parses `folder`/package.json. `file` names it in error messages.
std::optional<Manifest> readManifest(const std::filesystem::path& folder, const std::string& file,
                                     std::vector<ContentError>& errors);

}  // namespace wh
