#pragma once
// The level catalogue: the rows of the 21 levels whose hazard sounds, default clock and forms of
// their own the level tables fix (levels 2-4, 10-14, 16-19, 22, 24, 27, 29-31, 34, 35 and 62).
// At run time a level is its package alone: the level screen creates the hazard sounds its
// manifest lists. The rows are the package checker's contract for those levels; every other
// level is held to the hazard rule from its package alone (hazardNeeds).

#include <map>
#include <string>
#include <vector>

namespace wh {

struct LevelEntry {
    int number = 0;
    // The level record's clock in a new save record, hundredths of a second.
    int clock = 0;
    // The hazard sounds the level screen creates, by library name, in creation order.
    std::vector<std::string> sounds;
    // The hazard kinds (class names) its content may place; mines are possible everywhere.
    std::vector<std::string> kinds;
    // The actor forms of its own, class name -> form name: its package binds each class in
    // that form, placed or only carried (level 18's bomb, level 30's cloud). Forms the level
    // leaves open are not listed.
    std::map<std::string, std::string> forms;

    // "ressources/level_N".
    std::string path() const;
    bool mayPlace(const std::string& kind) const;
};

// Every row, by level number.
const std::vector<LevelEntry>& levelCatalogue();
// The row of level `n`, or nullptr for a level without one.
const LevelEntry* catalogueEntry(int n);

// The hazard kinds and the hazard sounds each needs to be placed: traps TeethChomp, spiky
// creatures DogWhimper, wolves WolfBark, storm clouds LightningStorm, bombs Fuse and DogWhimper;
// mines need none.
struct HazardNeeds {
    const char* kind;
    std::vector<const char*> sounds;
    const char* what;  // in words, for messages
};
const std::vector<HazardNeeds>& hazardNeeds();

}  // namespace wh
