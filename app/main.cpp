// Woolhaven: opens the game window and shows the sample package's stage until the window is
// closed (or Escape, the back key, is pressed).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/package.h"
#include "runtime/host/application.h"
#include "runtime/host/sdl_host.h"

namespace {

std::filesystem::path ressourcesRoot() {
    if (const char* env = std::getenv("WOOLHAVEN_RESSOURCES"); env && *env) return env;
    return std::filesystem::path(WH_SOURCE_DIR) / "ressources";
}

// Shows a loaded package's stage; pauses nothing and keeps the screen awake while active.
class PackageViewer : public wh::Application {
  public:
    explicit PackageViewer(wh::Package& package) : package_(package) {}

    void start(wh::Runtime& runtime) override {
        runtime_ = &runtime;
        std::vector<wh::ContentError> errors;
        if (auto stage = package_.library().createStage(errors))
            runtime.stage.addChild(std::move(stage));
        for (const auto& e : errors) runtime.trace.line(e.text());
    }
    void frame() override {}
    void activate() override {
        runtime_->lifecycle.setKeepAwake(true);
        runtime_->lifecycle.setFrameRate(32);
    }
    void deactivate() override {
        runtime_->lifecycle.setKeepAwake(false);
        runtime_->lifecycle.setFrameRate(0.2);
    }

  private:
    wh::Package& package_;
    wh::Runtime* runtime_ = nullptr;
};

}  // namespace

int main(int, char**) {
    std::string error;
    auto host = wh::SdlHost::create(error);
    if (!host) {
        std::fprintf(stderr, "woolhaven: cannot start: %s\n", error.c_str());
        return 1;
    }
    wh::ClassRegistry registry;
    std::vector<wh::ContentError> errors;
    auto package =
        wh::Package::load(ressourcesRoot(), "sample", registry, host->runtime().audio, errors);
    if (!package) {
        std::fprintf(stderr, "woolhaven: cannot load the sample package:\n");
        for (const auto& e : errors) std::fprintf(stderr, "  %s\n", e.text().c_str());
        return 1;
    }
    PackageViewer viewer(*package);
    const int code = host->run(viewer);
    package->unload();
    return code;
}
