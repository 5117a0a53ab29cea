#pragma once
// The hazard sound set a level's package gives it. The level screen creates it for a level
// without a row in the level catalogue, and the package checker holds every level's placed
// hazards to it (the sounds each kind needs: hazardNeeds in levels/level_catalogue.h).

#include <string>
#include <vector>

namespace wh {

struct Manifest;

// A level's hazard sound set as its package's manifest gives it: the hazard sounds among the
// package's own sounds, in the fixed order of creation (TeethChomp, DogWhimper, WolfBark,
// LightningStorm, Fuse).
std::vector<std::string> hazardSoundSet(const Manifest& manifest);

}  // namespace wh
