/*
 * Turns a loaded package into a finished screen. One template serves both screens: it checks the
 * class the package names, takes the stage's content once the needed instances are present, and
 * builds the screen with symbols and sounds from the package's library. When the class does not
 * match or the stage is refused, the result is nullptr.
 */
#include "legacy/legacy_packages.h"

#include "runtime/content/package.h"
#include "scene/package_symbols.h"
#include "scene/screen_stage.h"

namespace wh {

namespace {

// A screen that owns the adapter its pipeline reads the package's symbols through.
template <class Screen, class Services>
class Packaged : public Screen {
  public:
    // Bases are initialised before members, so Screen receives its reference while the parameter
    // still owns the adapter. Moving the pointer into symbols_ afterwards leaves the adapter at
    // the same address, so that reference stays valid.
    Packaged(std::unique_ptr<PackageSymbols> symbols, std::unique_ptr<Container> content,
             LegacySoundSource sounds, Services services)
        : Screen(std::move(content), *symbols, std::move(sounds), std::move(services)),
          symbols_(std::move(symbols)) {}

  private:
    // Destroyed before the Screen base, whose destructor must therefore not read symbols.
    std::unique_ptr<PackageSymbols> symbols_;
};

template <class Screen, class Services>
std::unique_ptr<Screen> make(Package& package, Services services, const char* screenClass,
                             std::string& error) {
    if (package.screenClass() != screenClass) {
        error = "package " + package.name() + " carries the screen \"" + package.screenClass() +
                "\", not \"" + screenClass + "\"";
        return nullptr;
    }
    auto check = [&package](const Container& content) -> std::string {
        const std::vector<std::string> missing = Screen::missingInstances(content);
        if (missing.empty()) return {};
        return listed("the stage of package " + package.name() + " lacks", missing);
    };
    std::unique_ptr<Container> content = screenStage(package, check, PartStage::Told, error);
    if (!content) return nullptr;
    const Library& library = package.library();
    // The lambda holds the package's library by reference, so the screen must go before the
    // package does; LegacyHost::leave() keeps that order.
    LegacySoundSource sounds = [&library](std::string_view name) {
        return library.createSound(name);
    };
    return std::make_unique<Packaged<Screen, Services>>(std::make_unique<PackageSymbols>(library),
                                                        std::move(content), std::move(sounds),
                                                        std::move(services));
}

}  // namespace

std::unique_ptr<PrototypeLevelScreen> makePrototypeLevel(Package& package, ProtoServices services,
                                                         std::string& error) {
    return make<PrototypeLevelScreen>(package, std::move(services), kPrototypeLevelClass, error);
}

std::unique_ptr<PrototypeMenuScreen> makePrototypeMenu(Package& package, MenuServices services,
                                                       std::string& error) {
    return make<PrototypeMenuScreen>(package, std::move(services), kPrototypeMenuClass, error);
}

}  // namespace wh
