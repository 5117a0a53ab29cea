// The hazard rules of level packages: a level places a kind of hazard only with every sound the
// kind needs in its hazard sound set (a bomb both Fuse and DogWhimper), each placed kind has the
// sets it plays at a strike, and a bomb judged on its own blast area has one.

#include <algorithm>
#include <set>
#include <string>

#include "actors/bomb.h"
#include "levels/level_catalogue.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "screens/level/level_hazards.h"
#include "screens/level/level_screen.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

namespace {

// The set each kind plays beside its idle set when it strikes or blasts.
const std::vector<std::pair<const char*, const char*>>& strikeSets() {
    static const std::vector<std::pair<const char*, const char*>> all = {{"Wolf_", "WIN"},
                                                                         {"Cloud_", "WIN"},
                                                                         {"Spikey_", "WIN"},
                                                                         {"Mine_", "DIE"},
                                                                         {"Bomb_", "DIE"}};
    return all;
}

bool hasFramedSet(const Library& library, const std::string& symbol) {
    auto set = library.createClip(symbol);
    auto* frames = set ? dynamic_cast<Clip*>(set->getChildByName("clip")) : nullptr;
    return frames && frames->totalFrames() > 0;
}

std::string joined(const std::vector<const char*>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
    }
    return out;
}

}  // namespace

void checkLevelHazards(const Package& package, Report& report) {
    if (package.screenClass() != "LevelScreen") return;
    const Library& library = package.library();
    std::vector<ContentError> faults;  // reported by the stage rule
    std::unique_ptr<Container> stage = library.createStage(faults);
    if (!stage) return;
    const std::string level = package.name();
    const std::vector<std::string> created = hazardSoundSet(package.manifest());
    auto createdHas = [&created](const std::string& s) {
        return std::find(created.begin(), created.end(), s) != created.end();
    };

    std::set<std::string> placed;
    const Bomb_* bombWithoutArea = nullptr;
    for (int i = 0; i < stage->numChildren(); ++i) {
        const auto* actor = dynamic_cast<const Actor*>(stage->childAt(i));
        if (!actor) continue;
        placed.insert(actor->prefix);
        const auto* bomb = dynamic_cast<const Bomb_*>(actor);
        if (bomb && !bomb->blastArea()) bombWithoutArea = bomb;
    }
    if (bombWithoutArea)
        report.error(level + ": a placed Bomb_ of the form \"" + bombWithoutArea->form().name +
                     "\" has no blast area: its symbol needs a child \"barrier2\"");

    // The sounds the placed kinds need beyond the level's set, reported by kind.
    for (const std::string& sound : LevelScreen::hazardSoundsFor(*stage, created)) {
        if (createdHas(sound)) continue;
        for (const HazardNeeds& need : hazardNeeds()) {
            if (!placed.contains(need.kind)) continue;
            if (std::find(need.sounds.begin(), need.sounds.end(), sound) == need.sounds.end())
                continue;
            report.error(level + ": " + need.kind + " is placed but the level creates no " + sound +
                         " (" + need.kind + " needs " + joined(need.sounds) +
                         " in the level's hazard sound set)");
        }
    }

    for (const auto& [prefix, key] : strikeSets()) {
        if (!placed.contains(prefix)) continue;
        const std::string symbol = std::string(prefix) + key;
        if (!hasFramedSet(library, symbol))
            report.error(level + ": " + prefix + " is placed but the library has no set " + symbol +
                         " with frames for it to play");
    }
}

}  // namespace wh::pkgcheck
