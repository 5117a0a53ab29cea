#pragma once
// A loaded package: a folder under the ressources folder with a package.json manifest, its SVG
// documents, sounds and bitmaps, and the packages it includes. Loading reads and checks all of it
// at once, so a package that loads has no missing or broken file left to find later: every sound
// is decoded whole, and the package's images (with its includes') may decode to at most 64 MiB
// together (runtime/content/image_budget.h).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/audio.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/content_error.h"
#include "runtime/content/library.h"
#include "runtime/content/manifest.h"

namespace wh {

class Package {
  public:
    // Loads the package `name` ("intro", "home", "level_7", ...) from `ressourcesRoot`/`name`,
    // with every package it includes. Returns nullptr when anything is wrong, with every fault
    // found appended to `errors`. The registry and the audio output must outlive the package.
    static std::unique_ptr<Package> load(const std::filesystem::path& ressourcesRoot,
                                         std::string_view name, const ClassRegistry& registry,
                                         AudioOutput& audio, std::vector<ContentError>& errors);

    ~Package();  // unloads
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& folder() const { return folder_; }
    const Manifest& manifest() const { return manifest_; }
    // The compiled screen class the manifest names ("LevelScreen"); empty when it names none.
    const std::string& screenClass() const { return manifest_.screen; }
    // Every package loaded with this one: itself first, then its includes in lookup order.
    const std::vector<std::string>& packages() const { return packages_; }

    Library& library() { return library_; }
    const Library& library() const { return library_; }

    // Stops every sound of the package (its own and its includes') and releases its documents,
    // sounds and bitmaps; the library is empty afterwards. Objects already made keep working.
    // Calling it again does nothing.
    void unload();
    bool loaded() const { return loaded_; }

  private:
    Package(const ClassRegistry& registry, AudioOutput& audio);

    std::string name_;
    std::filesystem::path folder_;
    Manifest manifest_;
    std::vector<std::string> packages_;
    AudioOutput& audio_;
    Library library_;
    bool loaded_ = true;
};

}  // namespace wh
