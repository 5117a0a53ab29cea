// What a level package's hazard sounds promise. A level with a row in the level catalogue
// creates exactly its row's sounds in the row's order, places only kinds the row allows and
// carries the forms the row fixes. Any other level is held to the hazard rule from its package
// alone: its sounds in the order every level creates them, and each of them played by a kind it
// places (that each placed kind has its sounds is a rule of every level, hazard_rules.cpp).

#include <algorithm>
#include <string>
#include <vector>

#include "game/save_record.h"
#include "levels/level_catalogue.h"
#include "runtime/content/svg_document.h"
#include "screens/level/level_hazards.h"
#include "screens/level/level_screen.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

namespace {

std::string joined(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// "no hazard sound", "the hazard sound WolfBark", "the hazard sounds A, B, in that order".
std::string soundsInOrder(const std::vector<std::string>& names) {
    if (names.empty()) return "no hazard sound";
    if (names.size() == 1) return "the hazard sound " + names.front();
    return "the hazard sounds " + joined(names) + ", in that order";
}

// The kinds bound to the symbols the stage places directly, with where each stands.
struct PlacedKind {
    std::string kind;
    int line = 0;
};
std::vector<PlacedKind> placedKinds(const Library& library) {
    std::vector<PlacedKind> placed;
    if (!library.hasStage()) return placed;
    for (const SvgInstance& u : library.stageDocument()->instances()) {
        if (!u.direct) continue;
        if (const ClassBinding* b = library.binding(u.symbol))
            placed.push_back({b->className, u.line});
    }
    return placed;
}

bool places(const std::vector<PlacedKind>& placed, const std::string& kind) {
    return std::any_of(placed.begin(), placed.end(),
                       [&kind](const PlacedKind& p) { return p.kind == kind; });
}

// A level without a row: its sounds come in the order every level creates them, and a kind it
// places plays each of them.
void checkSoundsOfItsOwn(const Package& package, const std::vector<std::string>& own,
                         const std::vector<PlacedKind>& placed, Report& report) {
    const std::string who = package.name() + ": ";
    std::vector<std::string> order;
    for (const HazardSound& h : hazardSounds()) order.emplace_back(h.library);
    std::vector<std::string> sorted;
    for (const std::string& s : order) {
        if (std::find(own.begin(), own.end(), s) != own.end()) sorted.push_back(s);
    }
    if (own != sorted)
        report.error(who + "the package lists its hazard sounds as " + joined(own) +
                     "; a level creates its hazard sounds in the order " + joined(order) +
                     ", so they must be listed as " + joined(sorted));
    for (const std::string& sound : own) {
        std::string players;
        bool played = false;
        for (const HazardNeeds& need : hazardNeeds()) {
            if (std::find(need.sounds.begin(), need.sounds.end(), sound) == need.sounds.end())
                continue;
            played = played || places(placed, need.kind);
            players += std::string(players.empty() ? "" : " or ") + "a " + need.what + " (" +
                       need.kind + ")";
        }
        if (!played)
            report.error(who + "the level creates " + sound + ", which " + players +
                         " plays, but it places none");
    }
}

}  // namespace

// The catalogue row of a package named "level_N", or nullptr.
const LevelEntry* catalogueEntryOf(const Package& package) {
    const std::string& name = package.name();
    if (!name.starts_with("level_")) return nullptr;
    const std::optional<int> n = parseLevelNumber(std::string_view(name).substr(6));
    return n ? catalogueEntry(*n) : nullptr;
}

void checkLevelCatalogue(const Package& package, Report& report) {
    if (package.screenClass() != "LevelScreen") return;
    const std::vector<std::string> own = hazardSoundSet(package.manifest());
    const std::vector<PlacedKind> placed = placedKinds(package.library());
    const LevelEntry* entry = catalogueEntryOf(package);
    if (!entry) {
        checkSoundsOfItsOwn(package, own, placed, report);
        return;
    }
    const Library& library = package.library();
    const std::string level = std::to_string(entry->number);
    const std::string who = package.name() + ": ";

    // The hazard sounds: the package's own are exactly its row, in its order, and the library
    // holds them.
    if (own != entry->sounds)
        report.error(who + "level " + level + " creates " + soundsInOrder(entry->sounds) +
                     "; its package lists " + joined(own));
    for (const std::string& s : entry->sounds) {
        if (!library.createSound(s))
            report.error(who + "the library has no sound " + s + ", which level " + level +
                         " creates");
    }

    // The placed hazards: only kinds the row allows.
    for (const PlacedKind& p : placed) {
        for (const HazardNeeds& need : hazardNeeds()) {
            if (p.kind != need.kind || entry->mayPlace(need.kind)) continue;
            report.error(who + "stage.svg:" + std::to_string(p.line) + ": a " + need.what + " (" +
                         need.kind + ") is placed, but level " + level + " may place only " +
                         joined(entry->kinds) + " (its hazard sounds: " + joined(entry->sounds) +
                         ")");
        }
    }

    // The forms of its own.
    for (const auto& [cls, form] : entry->forms) {
        const ClassBinding* found = nullptr;
        for (const auto& [symbol, b] : package.manifest().classes) {
            if (b.className == cls) found = &b;
        }
        const std::string wanted = form.empty() ? "its standard form" : "the form \"" + form + "\"";
        if (!found)
            report.error(who + "level " + level + " carries " + cls + " in " + wanted +
                         "; its package binds no " + cls);
        else if (found->form != form)
            report.error(who + "level " + level + " carries " + cls + " in " + wanted + ", not \"" +
                         found->form + "\"");
    }
}

}  // namespace wh::pkgcheck
