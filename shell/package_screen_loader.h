#pragma once
// The screen loader for players: a package path "ressources/<name>" is the package <name> under
// the ressources folder, loaded with Package::load; its screen is made by the screen registry
// from the manifest's "screen" class. A load asked for during one frame is carried out at the
// start of the next, so the status line is drawn before the work begins.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/screen_registry.h"
#include "runtime/audio/audio.h"
#include "runtime/content/class_registry.h"
#include "shell/screen_loader.h"

namespace wh {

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
