/*
 * Splits loading into a request and its later execution: load queues the path and hands back a
 * handle, and poll builds the package and its screen. The handle owns the shared State and the
 * queue only watches it, so dropping the handle cancels a waiting request. Results are stored in
 * State before the success reports run, so a report can already take the screen from the handle.
 */
#include "shell/package_screen_loader.h"

#include <utility>

#include "runtime/content/package.h"
#include "runtime/content/package_path.h"

namespace wh {

// The screen is declared last and so destroyed first, before the package it was made from.
struct PackageScreenLoader::State {
    std::unique_ptr<Package> package;
    std::unique_ptr<LoadedScreen> screen;
};

namespace {

class PackageLoad : public ScreenLoad {
  public:
    explicit PackageLoad(std::shared_ptr<PackageScreenLoader::State> state)
        : state_(std::move(state)) {}
    ~PackageLoad() override { unload(); }

    std::unique_ptr<LoadedScreen> takeScreen() override { return std::move(state_->screen); }
    // The screen goes before its package. Both may be null, before poll has run, after a failed
    // load or on a second call, so the destructor can follow an explicit unload. A screen already
    // moved out by takeScreen is not destroyed here.
    void unload() override {
        state_->screen.reset();
        if (state_->package) state_->package->unload();
        state_->package.reset();
    }

  private:
    std::shared_ptr<PackageScreenLoader::State> state_;
};

}  // namespace

// A null screen in the result means failure, with the reason in error; the package may still be
// set when only the screen could not be made.
ScreenPackage loadScreenPackage(const std::filesystem::path& root, std::string_view name,
                                const ClassRegistry& classes, AudioOutput& audio,
                                const ScreenRegistry& screens, std::vector<ContentError>& faults,
                                std::string& error) {
    // The caller's list may already hold entries, so only those added from this index on go into
    // the error text.
    const std::size_t before = faults.size();
    ScreenPackage loaded;
    loaded.package = Package::load(root, name, classes, audio, faults);
    if (!loaded.package) {
        std::string text;
        for (std::size_t i = before; i < faults.size() && i < before + 5; ++i)
            text += (i > before ? "; " : "") + faults[i].text();
        // With seven new faults, the text lists five and ends in "; and 2 more".
        if (faults.size() > before + 5)
            text += "; and " + std::to_string(faults.size() - before - 5) + " more";
        error = text.empty() ? "the package did not load" : text;
        return loaded;
    }
    const std::string screenClass = loaded.package->screenClass();
    if (screenClass.empty()) {
        error = "the package names no screen class";
    } else if (!screens.has(screenClass)) {
        error = "unknown screen class \"" + screenClass + "\"";
    } else {
        loaded.screen = screens.make(screenClass, *loaded.package);
        if (!loaded.screen) error = "the screen class \"" + screenClass + "\" made no screen";
    }
    return loaded;
}

PackageScreenLoader::PackageScreenLoader(std::filesystem::path ressourcesRoot,
                                         const ClassRegistry& classes, AudioOutput& audio,
                                         const ScreenRegistry& screens)
    : root_(std::move(ressourcesRoot)), classes_(classes), audio_(audio), screens_(screens) {}

PackageScreenLoader::~PackageScreenLoader() = default;

std::unique_ptr<ScreenLoad> PackageScreenLoader::load(const std::string& path,
                                                      ScreenLoadReports reports) {
    auto state = std::make_shared<State>();
    // The entry is made from state before the next line moves that pointer into the handle.
    queue_.push_back({state, path, std::move(reports)});
    return std::make_unique<PackageLoad>(std::move(state));
}

void PackageScreenLoader::poll() {
    // Loads asked for while these run wait for the next frame.
    std::vector<Request> due;
    due.swap(queue_);
    for (Request& request : due) carryOut(request);
}

void PackageScreenLoader::carryOut(Request& request) {
    std::shared_ptr<State> state = request.state.lock();
    if (!state) return;  // dropped before it was loaded
    auto fail = [&](const std::string& error) {
        if (request.reports.failed) request.reports.failed(error);
    };

    constexpr std::string_view prefix = "ressources/";
    const std::string_view path = request.path;
    // "ressources/level" gives "level"; a path without the prefix gives an empty name. A path
    // shorter than the prefix is no problem, as substr stops at its end.
    const std::string_view name =
        path.substr(0, prefix.size()) == prefix ? path.substr(prefix.size()) : std::string_view();
    if (!isPackageName(name)) return fail("\"" + request.path + "\" is no package path");

    std::vector<ContentError> faults;
    std::string error;
    ScreenPackage loaded =
        loadScreenPackage(root_, name, classes_, audio_, screens_, faults, error);
    // On this return State stays empty, and a package that loaded without yielding a screen is
    // released with the local result.
    if (!loaded.screen) return fail(error);
    state->package = std::move(loaded.package);
    state->screen = std::move(loaded.screen);

    // The reports may drop the load; check it is still wanted before each.
    std::weak_ptr<State> weak = state;
    // Gives up this function's own reference, leaving the handle as the owner; otherwise weak
    // could not expire when a report drops the handle.
    state.reset();
    if (weak.expired()) return;
    if (request.reports.initialised) request.reports.initialised();
    if (weak.expired()) return;
    if (request.reports.complete) request.reports.complete();
}

}  // namespace wh
