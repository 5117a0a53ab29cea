#pragma once
// The hazard sound set a level's package gives it: the level screen creates exactly these, and
// the package checker holds every level's placed hazards to it (the sounds each kind needs:
// hazardNeeds in levels/level_catalogue.h).

#include <string>
#include <vector>

namespace wh {

struct Manifest;

// A level's hazard sound set as its package's manifest gives it: the hazard sounds (TeethChomp,
// DogWhimper, WolfBark, LightningStorm, Fuse) among the package's own sounds, in the order the
// manifest lists them, which is the order the level creates them.
std::vector<std::string> hazardSoundSet(const Manifest& manifest);

}  // namespace wh
