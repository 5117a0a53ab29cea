/*
 * Filters the manifest's sounds down to those whose name equals the library name of an entry in
 * hazardSounds(), keeping manifest order; no match gives an empty set.
 */
#include "screens/level/level_hazards.h"

#include <algorithm>

#include "runtime/content/manifest.h"
#include "screens/level/level_screen.h"

namespace wh {

std::vector<std::string> hazardSoundSet(const Manifest& manifest) {
    std::vector<std::string> set;
    for (const auto& [name, file] : manifest.sounds) {
        const bool hazard =
            std::any_of(hazardSounds().begin(), hazardSounds().end(),
                        [&name](const HazardSound& h) { return name == h.library; });
        if (hazard) set.push_back(name);
    }
    return set;
}

}  // namespace wh
