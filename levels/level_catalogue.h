#pragma once
// The level catalogue: one row for each of the 62 levels. A level package runs the one level
// screen; what sets it apart is this data and its placed content. The level screen creates the
// hazard sounds of its row and no other; the package checker holds each package to its row.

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
    // The level places every kind of `kinds` but mines: its sounds are exactly what its
    // hazards need. Levels whose sound set is fixed by their level table may place fewer.
    bool placesEvery = false;

    // "ressources/level_N".
    std::string path() const;
    bool mayPlace(const std::string& kind) const;
};

// Every row, by level number.
const std::vector<LevelEntry>& levelCatalogue();
// The row of level `n`, or nullptr for a level outside the catalogue.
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
