/*
 * Turns a loaded package into a level screen, or into a null pointer and an error text. The
 * registered factory calls makeLevelScreen, which has the stage content checked first and only
 * then gathers hazards, sounds and symbols for the screen. The screen keeps using the package's
 * library and the services' pointers, so these must outlive it.
 */
#include "screens/level/level_registration.h"

#include "runtime/content/package.h"
#include "runtime/device/device.h"
#include "runtime/host/application.h"
#include "scene/map_stage.h"
#include "scene/package_symbols.h"
#include "scene/screen_stage.h"
#include "screens/level/level_hazards.h"

namespace wh {

namespace {

// A level screen that owns the adapter its scene reads symbols through.
class PackagedLevelScreen : public LevelScreen {
  public:
    // The base is initialised before symbols_, so *symbols is still owned by the parameter when
    // LevelScreen takes it; the later move changes the owner, not the adapter's address.
    PackagedLevelScreen(std::unique_ptr<PackageSymbols> symbols, std::unique_ptr<Container> content,
                        SoundSource sounds, std::vector<std::string> hazards,
                        LevelServices services)
        : LevelScreen(std::move(content), *symbols, std::move(sounds), std::move(hazards),
                      std::move(services)),
          symbols_(std::move(symbols)) {}

  private:
    std::unique_ptr<PackageSymbols> symbols_;
};

}  // namespace

std::unique_ptr<LevelScreen> makeLevelScreen(const Package& package, const LevelServices& services,
                                             std::string& error) {
    // An empty result accepts the content; any other text is the reason for refusal.
    auto check = [&package](const Container& content) -> std::string {
        const std::string noLevel = "package " + package.name() + " is no level: ";
        const std::vector<std::string> missing = LevelScreen::missingInstances(content);
        if (!missing.empty()) return listed(noLevel + "its stage lacks", missing);
        // The map is drawn into one picture at the display factor: one that no screen up to the
        // largest could hold is refused here rather than failing when it is drawn.
        for (const char* name : {"barrier", "map_map"}) {
            // Used without a null test: missingInstances has to go on covering both names and run
            // before this loop.
            const DisplayObject* map = content.getChildByName(name);
            // Measured in the map's own coordinates, so its placement on the stage does not count.
            const Rect b = map->getBounds(map);
            if (const std::string fault = mapTooLarge(b.width, b.height); !fault.empty())
                return noLevel + name + ": " + fault;
        }
        return {};
    };
    std::unique_ptr<Container> content = screenStage(package, check, PartStage::Refused, error);
    if (!content) return nullptr;
    std::vector<std::string> hazards = hazardSoundSet(package.manifest());
    const Library& library = package.library();
    SoundSource sounds = [&library](std::string_view name) { return library.createSound(name); };
    return std::make_unique<PackagedLevelScreen>(std::make_unique<PackageSymbols>(library),
                                                 std::move(content), std::move(sounds),
                                                 std::move(hazards), services);
}

void registerLevelScreen(ScreenRegistry& registry, LevelServices services) {
    // The services are copied into the factory, which may run long after this call returns.
    registry.add("LevelScreen", [services](Package& package) -> std::unique_ptr<LoadedScreen> {
        std::string error;
        auto screen = makeLevelScreen(package, services, error);
        if (!screen && services.trace) services.trace->line("level: " + error);
        return screen;
    });
}

// Only addresses are stored, so the runtime must outlive the registered factory and its screens.
void registerLevelScreen(ScreenRegistry& registry, Runtime& runtime) {
    LevelServices services;
    services.timer = &runtime.timer;
    services.random = &runtime.random;
    services.input = &runtime.input;
    services.trace = &runtime.trace;
    registerLevelScreen(registry, services);
}

}  // namespace wh
