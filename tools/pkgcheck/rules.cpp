// The content rules pkgcheck runs over every package that loads, in order.

#include "game/save_record.h"
#include "runtime/device/device.h"
#include "runtime/display/bitmap_data.h"
#include "scene/map_stage.h"
#include "tools/pkgcheck/checker.h"
#include "tools/pkgcheck/svg_rules.h"

namespace wh::pkgcheck {

// Level packages (level_rules.cpp).
void checkLevelPackage(const Package& package, Report& report);
// What starts under the display on a level's first screen (display_rules.cpp).
void checkLevelDisplay(const Package& package, Report& report);
// The hazards of level packages and their sounds (hazard_rules.cpp).
void checkLevelHazards(const Package& package, Report& report);
// What a level's hazard sounds promise: its catalogue row, or its own hazards
// (catalogue_rules.cpp).
void checkLevelCatalogue(const Package& package, Report& report);
// The home package (home_rules.cpp).
void checkHomePackage(const Package& package, Report& report);
// The trivia package (trivia_rules.cpp).
void checkTriviaPackage(const Package& package, Report& report);
// The shell's own package and the intro package (screen_rules.cpp).
void checkScreenPackages(const Package& package, Report& report);
// The bound actors of every package and their animation sets (actor_rules.cpp).
void checkActorContent(const Package& package, Report& report);
// The prototype level and the old menu (legacy_rules.cpp).
void checkLegacyPackage(const Package& package, Report& report);

namespace {

// Every symbol of the library (own and included) can be made, through its binding if it has one.
void everySymbolInstantiates(const Package& package, Report& report) {
    const Library& library = package.library();
    for (const auto& symbol : library.symbolNames()) {
        std::vector<ContentError> errors;
        auto clip = library.createClip(symbol, errors);
        for (const auto& fault : errors) report.add(fault);
        if (!clip && errors.empty())
            report.error(package.name() + ": symbol \"" + symbol + "\" cannot be made");
    }
}

// The stage document's content can be made.
void stageInstantiates(const Package& package, Report& report) {
    const Library& library = package.library();
    if (!library.hasStage()) return;
    std::vector<ContentError> errors;
    auto stage = library.createStage(errors);
    for (const auto& fault : errors) report.add(fault);
    if (!stage && errors.empty()) report.error(package.name() + ": the stage cannot be made");
}

// How the package's SVG files read, and the stage's page size.
void svgContent(const Package& package, Report& report) {
    checkSvgContent(package, report, isGamePackage(package));
}

}  // namespace

void checkMapAtLargestScreen(const std::string& who, double width, double height, Report& report) {
    const std::string fault = mapTooLarge(width, height);
    if (!fault.empty()) report.error(who + fault);
}

const std::vector<Rule>& rules() {
    static const std::vector<Rule> list = {
        {"every symbol instantiates", everySymbolInstantiates},
        {"the stage instantiates", stageInstantiates},
        {"svg content", svgContent},
        {"level packages", checkLevelPackage},
        {"level display", checkLevelDisplay},
        {"level hazards", checkLevelHazards},
        {"level catalogue", checkLevelCatalogue},
        {"home package", checkHomePackage},
        {"trivia package", checkTriviaPackage},
        {"shell and intro packages", checkScreenPackages},
        {"actor content", checkActorContent},
        {"legacy packages", checkLegacyPackage},
    };
    return list;
}

}  // namespace wh::pkgcheck
