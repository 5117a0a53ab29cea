#include "screens/level/level_hazards.h"

#include "runtime/content/manifest.h"
#include "screens/level/level_screen.h"

namespace wh {

const std::vector<HazardKind>& hazardKinds() {
    static const std::vector<HazardKind> all = {
        {"Trap_", {"TeethChomp"}},      {"Spikey_", {"DogWhimper"}},       {"Wolf_", {"WolfBark"}},
        {"Cloud_", {"LightningStorm"}}, {"Bomb_", {"Fuse", "DogWhimper"}}, {"Mine_", {}}};
    return all;
}

std::vector<std::string> hazardSoundSet(const Manifest& manifest) {
    std::vector<std::string> set;
    for (const HazardSound& h : hazardSounds()) {
        if (manifest.sounds.contains(h.library)) set.emplace_back(h.library);
    }
    return set;
}

}  // namespace wh
