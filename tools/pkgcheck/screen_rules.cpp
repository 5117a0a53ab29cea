// The content rules of the shell's own package and of the intro package: what the shell and
// the intro screen look up by name when they start.

#include <string>
#include <string_view>

#include "runtime/content/svg_document.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/text_field.h"
#include "shell/alert_box.h"
#include "shell/intro_screen.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

namespace {

// Below this many frames the logo stands still for most of the intro.
constexpr int kIntroLeastFrames = 32;

// The symbol of the first instance named `name` in the stage's own content, nested ones
// included ("" when the stage places no such instance).
std::string stageInstanceSymbol(const Package& package, std::string_view name) {
    for (const SvgInstance& use : package.library().stageDocument()->instances())
        if (use.name == name) return use.symbol;
    return {};
}

std::unique_ptr<Container> makeStage(const Package& package, Report& report) {
    if (!package.library().hasStage()) {
        report.error(package.name() + ": the package has no stage");
        return nullptr;
    }
    std::vector<ContentError> errors;  // reported by the rule that makes the stage
    return package.library().createStage(errors);
}

// The intro (manifest "screen": "IntroScreen") captures the stage's clip `logo`, an instance of
// the library clip `LogoMov`, frame by frame and plays it for 64 ticks.
void checkIntroPackage(const Package& package, Report& report) {
    if (package.screenClass() != "IntroScreen") return;
    const std::string where = package.name() + ": ";
    if (!package.library().exists("LogoMov"))
        report.error(where + "no library symbol \"LogoMov\" (the intro's logo animation)");
    auto stage = makeStage(package, report);
    if (!stage) return;
    const DisplayObject* named = stage->getChildByName(IntroScreen::kLogoName);
    const auto* logo = dynamic_cast<const Clip*>(named);
    if (!logo) {
        report.error(where + "the stage has no clip named \"logo\" at its top level" +
                     (named ? " (\"logo\" is not a symbol instance)" : "") +
                     ": the intro shows nothing");
        return;
    }
    const std::string symbol = stageInstanceSymbol(package, IntroScreen::kLogoName);
    if (symbol != "LogoMov")
        report.error(package.name() + "/" + package.manifest().stage +
                     ": the stage's \"logo\" is " +
                     (symbol.empty() ? std::string("no instance of a symbol")
                                     : "an instance of \"" + symbol + "\"") +
                     ", not of \"LogoMov\"");
    const int frames = logo->totalFrames();
    if (frames < 1) {
        report.error(where + "the logo \"LogoMov\" has no frames: the intro shows nothing");
    } else if (frames < kIntroLeastFrames) {
        report.warning(where + "the logo \"LogoMov\" has " + std::to_string(frames) +
                       " frame(s); the intro runs " + std::to_string(IntroScreen::kTicks) +
                       " ticks and holds the last frame, so give it at least " +
                       std::to_string(kIntroLeastFrames));
    }
}

// The shell's own package ("shell"): the music, the reset dialog and the status line. The shell
// loads it without any compiled classes.
void checkShellPackage(const Package& package, Report& report) {
    if (package.name() != "shell") return;
    const std::string where = package.name() + ": ";
    const Library& library = package.library();
    for (const auto& symbol : library.symbolNames())
        if (const ClassBinding* binding = library.binding(symbol))
            report.error(where + "symbol \"" + symbol + "\" is bound to class \"" +
                         binding->className +
                         "\"; the shell loads its package without compiled classes");

    bool music = false;
    for (const auto& sound : library.soundNames()) music = music || sound == "Music";
    if (!music) report.error(where + "no sound \"Music\" (the game's music loop)");

    std::vector<ContentError> errors;  // reported by the rule that makes every symbol
    const std::string dialog = AlertBox::kSymbol;
    auto box = library.createClip(dialog, errors);
    if (!box) {
        report.error(where + "no symbol \"" + dialog +
                     "\" (the reset dialog): a reset is cancelled");
    } else {
        for (const char* button : {AlertBox::kResetButton, AlertBox::kCancelButton})
            if (!AlertBox::findButton(*box, button))
                report.error(where + "the reset dialog \"" + dialog + "\" has no button named \"" +
                             button + "\": a reset is cancelled");
    }

    auto stage = makeStage(package, report);
    if (!stage) return;
    if (!dynamic_cast<const TextField*>(stage->getChildByName("output")))
        report.error(where + "the stage has no text field named \"output\" at its top level " +
                     "(the status line)");
}

}  // namespace

void checkScreenPackages(const Package& package, Report& report) {
    checkShellPackage(package, report);
    checkIntroPackage(package, report);
}

}  // namespace wh::pkgcheck
