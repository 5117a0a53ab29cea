#pragma once
// The screen loader for players: a package path "ressources/<name>" is the package <name> under
// the ressources folder, loaded with Package::load; its screen is made by the screen registry
// from the manifest's "screen" class. A load asked for during one frame is carried out at the
// start of the next, so the status line is drawn before the work begins.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/screen_registry.h"
#include "runtime/audio/audio.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/content_error.h"
#include "runtime/content/package.h"
#include "shell/screen_loader.h"

namespace wh {

// A loaded screen package and the screen made from it. The screen goes before the package.
struct ScreenPackage {
    std::unique_ptr<Package> package;
    std::unique_ptr<LoadedScreen> screen;
    ~ScreenPackage() { screen.reset(); }
    ScreenPackage() = default;
    ScreenPackage(ScreenPackage&&) = default;
    ScreenPackage& operator=(ScreenPackage&&) = default;
};

// Loads the package `name` under `root` and makes its screen from the manifest's "screen" class,
// exactly as the game does for every screen it loads (the package checker judges packages
// through this too). Succeeds when the result has a screen. Otherwise `error` says why in one
// line, the package's faults are appended to `faults`, and the result still holds the package
// when that loaded but gave no screen.
ScreenPackage loadScreenPackage(const std::filesystem::path& root, std::string_view name,
                                const ClassRegistry& classes, AudioOutput& audio,
                                const ScreenRegistry& screens, std::vector<ContentError>& faults,
                                std::string& error);

class PackageScreenLoader : public ScreenLoader {
  public:
    // Everything given must outlive the loader and every package it loads.
    PackageScreenLoader(std::filesystem::path ressourcesRoot, const ClassRegistry& classes,
                        AudioOutput& audio, const ScreenRegistry& screens);
    ~PackageScreenLoader() override;

    std::unique_ptr<ScreenLoad> load(const std::string& path, ScreenLoadReports reports) override;
    void poll() override;

    struct State;

  private:
    struct Request {
        std::weak_ptr<State> state;
        std::string path;
        ScreenLoadReports reports;
    };
    void carryOut(Request& request);

    std::filesystem::path root_;
    const ClassRegistry& classes_;
    AudioOutput& audio_;
    const ScreenRegistry& screens_;
    std::vector<Request> queue_;
};

}  // namespace wh
