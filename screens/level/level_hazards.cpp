/*
 * Filters the fixed hazard sound table by the manifest's sounds, so the table and not the manifest
 * decides the order.
 */
#include "screens/level/level_hazards.h"

#include "runtime/content/manifest.h"
#include "screens/level/level_screen.h"

namespace wh {

std::vector<std::string> hazardSoundSet(const Manifest& manifest) {
    std::vector<std::string> set;
    for (const HazardSound& h : hazardSounds()) {
        if (manifest.sounds.contains(h.library)) set.emplace_back(h.library);
    }
    return set;
}

}  // namespace wh
