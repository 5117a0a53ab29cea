/*
 * Builds the rows of the catalogued levels once, on first use, and answers questions about them:
 * the row for a number, and whether a row lets a hazard kind be placed. The rows are written
 * without clocks, which are filled in from the save record's defaults before the table is handed
 * out. A second, independent table ties each hazard kind to its sounds.
 */
#include "levels/level_catalogue.h"

#include <algorithm>

#include "game/package_paths.h"
#include "game/save_record.h"

namespace wh {

namespace {

// Hazard sound library names, short.
const std::string TC = "TeethChomp", DW = "DogWhimper", WB = "WolfBark", LS = "LightningStorm",
                  FU = "Fuse";
// Hazard kinds.
const std::string Trap = "Trap_", Spikey = "Spikey_", Wolf = "Wolf_", Cloud = "Cloud_",
                  Bomb = "Bomb_", Mine = "Mine_";

// The rows copy this file's string constants, so the first call must come after those are
// constructed. The 0 in each row holds the clock's place until the loop at the end: level 2 takes
// kDefaultClocks[1], and level 62 needs at least 62 defaults.
std::vector<LevelEntry> allLevels() {
    const std::string hero = "Hound_";
    std::vector<LevelEntry> all = {
        {2, 0, {TC}, {Trap, Mine}, {{hero, "slow"}}},
        {3, 0, {DW}, {Spikey, Mine}, {}},
        {4, 0, {TC, LS}, {Trap, Cloud, Mine}, {}},
        {10,
         0,
         {DW, WB, FU},
         {Wolf, Bomb, Spikey, Mine},
         {{hero, "level"}, {Wolf, "standard"}, {Bomb, "blast_area"}, {Cloud, "dropping"}}},
        {11,
         0,
         {TC, WB, LS},
         {Trap, Wolf, Cloud, Mine},
         {{hero, "level"}, {Wolf, "standard"}, {Trap, "standard"}}},
        {12, 0, {LS}, {Cloud, Mine}, {{hero, "level"}}},
        {13,
         0,
         {TC, DW, FU},
         {Trap, Bomb, Spikey, Mine},
         {{hero, "level"}, {Trap, "standard"}, {Bomb, "blast_area"}}},
        {14, 0, {DW, WB}, {Spikey, Wolf, Mine}, {{hero, "level"}}},
        {16,
         0,
         {DW, WB, LS, FU},
         {Spikey, Wolf, Cloud, Bomb, Mine},
         {{hero, "level"}, {Bomb, "blast_area"}}},
        {17,
         0,
         {TC, DW, LS, FU},
         {Trap, Spikey, Cloud, Bomb, Mine},
         {{hero, "level"}, {Bomb, "blast_area"}}},
        {18,
         0,
         {TC, DW, WB},
         {Trap, Spikey, Wolf, Mine},
         {{hero, "level"}, {Bomb, "contact_area"}}},
        {19, 0, {DW, LS}, {Spikey, Cloud, Mine}, {{hero, "level"}}},
        {22, 0, {TC, DW, WB, LS, FU}, {Trap, Spikey, Wolf, Cloud, Bomb, Mine}, {}},
        {24, 0, {WB, LS}, {Wolf, Cloud, Mine}, {{"Rock1_", ""}}},
        {27, 0, {}, {Mine}, {}},
        {29, 0, {DW, WB, LS}, {Spikey, Wolf, Cloud, Mine}, {}},
        {30, 0, {TC, DW, WB, FU}, {Trap, Spikey, Wolf, Bomb, Mine}, {{Cloud, "wall_bound"}}},
        {31, 0, {DW, FU}, {Spikey, Bomb, Mine}, {}},
        {34, 0, {TC, DW, LS}, {Trap, Spikey, Cloud, Mine}, {}},
        {35, 0, {WB}, {Wolf, Mine}, {}},
        {62, 0, {WB}, {Wolf, Mine}, {{"Sheep_", "wandering_steady"}}},
    };
    // Every level's clock is its default in a new save record.
    for (LevelEntry& e : all) e.clock = kDefaultClocks[e.number - 1];
    return all;
}

}  // namespace

const std::vector<LevelEntry>& levelCatalogue() {
    static const std::vector<LevelEntry> all = allLevels();
    return all;
}

// Row numbers have gaps (4 is followed by 10), so the number cannot serve as an index and the rows
// are searched. The pointer reaches into the static table and must not be deleted by the caller.
const LevelEntry* catalogueEntry(int n) {
    for (const LevelEntry& e : levelCatalogue()) {
        if (e.number == n) return &e;
    }
    return nullptr;
}

std::string LevelEntry::path() const {
    return levelPath(number);
}

// Matches the whole class name, trailing underscore included, against `kinds` alone. A form does
// not count: level 18 names a form for "Bomb_", yet the answer for it is false. "Mine_" has no
// special case here, so a new row has to list it.
bool LevelEntry::mayPlace(const std::string& kind) const {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The names are C strings: compare them by content, as == between two of them compares addresses.
const std::vector<HazardNeeds>& hazardNeeds() {
    static const std::vector<HazardNeeds> all = {
        {"Trap_", {"TeethChomp"}, "trap"},         {"Spikey_", {"DogWhimper"}, "spiky creature"},
        {"Wolf_", {"WolfBark"}, "wolf"},           {"Cloud_", {"LightningStorm"}, "storm cloud"},
        {"Bomb_", {"Fuse", "DogWhimper"}, "bomb"}, {"Mine_", {}, "wandering mine"}};
    return all;
}

}  // namespace wh
