#pragma once
// Which hazard sounds a level creates, and which the hazard kinds it may place need. The level
// screen and the package checker share these, so a package the checker passes never places a
// hazard whose sound its level lacks.

#include <string>
#include <vector>

namespace wh {

struct Manifest;

// A kind of hazard, by its prefix, and the library sounds a level needs to place it: the one
// it strikes with, and for the bomb also the whimper that follows a blast that hits the dog.
// Mines strike with the standard explosion and need none.
struct HazardKind {
    const char* prefix;
    std::vector<const char*> sounds;
};
const std::vector<HazardKind>& hazardKinds();

// A level's hazard sound set as its package's manifest gives it: the hazard sounds among the
// package's own sounds, in the fixed order of creation (TeethChomp, DogWhimper, WolfBark,
// LightningStorm, Fuse).
std::vector<std::string> hazardSoundSet(const Manifest& manifest);

}  // namespace wh
