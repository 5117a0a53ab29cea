// The content rules of actors, in every package: for each symbol bound to an actor class, the
// actor is made through the library as a screen makes it, and its animation set symbols (its
// `prefix` followed by "IDL", "HRT", "DIE" and "WIN") are checked the way the scene caches them:
// each holds a child clip named `clip` whose frames are the set's frames.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "actors/actor.h"
#include "actors/digit_row.h"
#include "runtime/display/clip.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

namespace {

// A digit strip shows digits 0 to 9 and a blank.
constexpr int kDigitStripFrames = kBlankDigitFrame + 1;

// Prefixes of the classes whose actors are hit by contact: they need a `barrier` child. (Sheep
// only in their wandering forms, see needsHitArea.)
constexpr std::array<std::string_view, 9> kHitAreaPrefixes = {
    "Speaker_", "Hound_", "Heart_", "Wolf_", "Cloud_", "Spikey_", "Mine_", "Trap_", "Bomb_"};

bool needsHitArea(const Actor& actor) {
    if (actor.prefix == "Sheep_") return actor.mob > 0;
    return std::find(kHitAreaPrefixes.begin(), kHitAreaPrefixes.end(), actor.prefix) !=
           kHitAreaPrefixes.end();
}

bool isDigitStrip(const Actor& actor) {
    return dynamic_cast<const DigitStrip*>(&actor) != nullptr;
}

// Whether the idle set is ever played: buttons and the music switch (pointer input), the touch
// pad and the life icon (played once, "pA"/"pR"), wanderers, and the clock icon, whose wobble
// the screens start. Digit strips, other icons and scenery only ever show one frame.
bool idleAnimates(const Actor& actor) {
    const FormSpec& form = actor.form();
    return form.pointer || playsOnce(form.player) || form.mob > 0 || form.playedByScreen;
}

void checkActor(const Package& package, const std::string& symbol, const Actor& actor,
                Report& report) {
    const Library& library = package.library();
    const std::string where = package.name() + ": symbol \"" + symbol + "\" (class " +
                              library.binding(symbol)->className + "): ";
    if (actor.prefix.empty()) return;  // not placed as an actor by any screen

    for (const char* key : {"IDL", "HRT", "DIE", "WIN"}) {
        const bool idle = std::string_view(key) == "IDL";
        const std::string setName = actor.prefix + key;
        if (!library.exists(setName)) {
            if (idle)
                report.error(where + "no idle set symbol \"" + setName +
                             "\": the actor shows nothing");
            continue;
        }
        std::vector<ContentError> errors;  // reported by the rule that makes every symbol
        auto set = library.createClip(setName, errors);
        if (!set) {
            if (idle)
                report.error(where + "the idle set \"" + setName +
                             "\" cannot be made: the actor shows nothing");
            continue;
        }
        const auto* frames = dynamic_cast<const Clip*>(set->getChildByName("clip"));
        if (!frames) {
            report.error(where + "set symbol \"" + setName +
                         "\" has no child clip named \"clip\": the set stays empty" +
                         (idle ? " and the actor shows nothing" : ""));
            continue;
        }
        const int count = frames->totalFrames();
        if (count < 1) {
            report.error(where + "set \"" + setName + "\" has no frames" +
                         (idle ? ": the actor shows nothing" : ""));
        } else if (idle && isDigitStrip(actor) && count != kDigitStripFrames) {
            report.error(where + "digit strip set \"" + setName + "\" has " +
                         std::to_string(count) + " frame(s); it needs exactly " +
                         std::to_string(kDigitStripFrames) + " (digits 0 to 9, then a blank)");
        } else if (count == 1 && (!idle || idleAnimates(actor))) {
            report.warning(where + "set \"" + setName +
                           "\" has one frame but is played: its animation shows nothing moving");
        }
    }

    const bool hasBarrier = actor.barrier() != nullptr;
    if (needsHitArea(actor) && !hasBarrier)
        report.error(where + "no child named \"barrier\" (its hit area): " +
                     (actor.prefix == "Speaker_"
                          ? "the music switch stays out of the animated actors and never loops"
                          : "no contact with it is ever found"));
    if (actor.Fixed && hasBarrier)
        report.error(where +
                     "a fixed actor with a \"barrier\" child: it would be animated twice a frame");
}

}  // namespace

void checkActorContent(const Package& package, Report& report) {
    const Library& library = package.library();
    for (const auto& symbol : library.symbolNames()) {
        if (!library.binding(symbol)) continue;
        std::vector<ContentError> errors;  // reported by the rule that makes every symbol
        auto clip = library.createClip(symbol, errors);
        if (const auto* actor = dynamic_cast<const Actor*>(clip.get()))
            checkActor(package, symbol, *actor, report);
    }
}

}  // namespace wh::pkgcheck
