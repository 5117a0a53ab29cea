// The level catalogue's rules over the packages of the levels it lists: the package's hazard
// sounds are its row's, its placed hazards are kinds the row allows (all of them, for a level
// whose sounds follow from its hazards), and it carries the forms the catalogue fixes for it.

#include <algorithm>
#include <string>
#include <vector>

#include "game/save_record.h"
#include "levels/level_catalogue.h"
#include "runtime/content/svg_document.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

namespace {

std::string joined(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

bool isHazardSound(const std::string& name) {
    for (const HazardNeeds& need : hazardNeeds()) {
        if (std::find(need.sounds.begin(), need.sounds.end(), name) != need.sounds.end())
            return true;
    }
    return false;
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
    const LevelEntry* entry = catalogueEntryOf(package);
    if (!entry) return;
    const Library& library = package.library();
    const std::string level = std::to_string(entry->number);
    const std::string who = package.name() + ": ";

    // The hazard sounds: the package's own are exactly its row, and the library holds them.
    std::vector<std::string> own;
    for (const auto& [name, file] : package.manifest().sounds) {
        if (isHazardSound(name)) own.push_back(name);
    }
    std::vector<std::string> row = entry->sounds;
    std::sort(row.begin(), row.end());
    if (own != row)
        report.error(who + "level " + level + " creates the hazard sounds " +
                     joined(entry->sounds) + "; its package carries " + joined(own));
    for (const std::string& s : entry->sounds) {
        if (!library.createSound(s))
            report.error(who + "the library has no sound " + s + ", which level " + level +
                         " creates");
    }

    // The placed hazards: only kinds the row allows, and every one of them where the row's
    // sounds follow from what the level places.
    if (library.hasStage()) {
        std::vector<std::string> placed;
        for (const SvgInstance& u : library.stageDocument()->instances()) {
            if (!u.direct) continue;
            const ClassBinding* b = library.binding(u.symbol);
            if (!b) continue;
            placed.push_back(b->className);
            for (const HazardNeeds& need : hazardNeeds()) {
                if (b->className != need.kind || entry->mayPlace(need.kind)) continue;
                report.error(who + "stage.svg:" + std::to_string(u.line) + ": a " + need.what +
                             " (" + need.kind + ") is placed, but level " + level +
                             " may place only " + joined(entry->kinds) +
                             " (its hazard sounds: " + joined(entry->sounds) + ")");
            }
        }
        std::vector<std::string> kinds = entry->kinds;
        std::erase(kinds, std::string("Mine_"));
        for (const HazardNeeds& need : hazardNeeds()) {
            if (!entry->placesEvery || need.sounds.empty() || !entry->mayPlace(need.kind) ||
                std::find(placed.begin(), placed.end(), need.kind) != placed.end())
                continue;
            report.error(who + "level " + level + " places no " + need.what + " (" + need.kind +
                         "), one of the kinds its hazard sounds are made for (" + joined(kinds) +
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
