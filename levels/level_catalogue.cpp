/*
 * Builds the level table once and answers lookups into it. A row is either written out in full or
 * derived by `placing` from its hazard kinds alone, and both sorts then take their clock from the
 * save record's defaults. levelCatalogue builds the table on its first call, and catalogueEntry
 * hands out pointers into that same table, so they stay good for the rest of the run. The
 * kind-to-sound rule stands twice, in `placing` and in hazardNeeds, and neither reads the other: a
 * change to one has to be made in both.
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

// A level whose hazard sounds no level table fixes: it places every kind of its row (mines
// aside), its sounds are exactly those kinds need, in the order every level creates them
// (TeethChomp, DogWhimper, WolfBark, LightningStorm, Fuse), and it binds
// the forms the game takes where a level leaves them open.
LevelEntry placing(int n, std::vector<std::string> kinds) {
    LevelEntry e;
    e.number = n;
    e.placesEvery = true;
    // These two forms go into each derived row whatever its kinds. Level 1, with no kinds passed,
    // ends up with just these forms, no sounds and mines as its sole kind.
    e.forms = {{"Hound_", "level"}, {"Sheep_", "static"}};
    // Captures `kinds` by reference, so it has to be used before the list is moved into the row
    // below.
    auto has = [&kinds](const std::string& k) {
        return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
    };
    // The order of this array sets the order of the sounds; the order in which a row lists its
    // kinds has no effect on it. DogWhimper serves two kinds but is added once. Level 15 passes
    // Trap, Wolf and Bomb: the trap gives TeethChomp, the bomb DogWhimper, the wolf WolfBark, no
    // cloud skips LightningStorm, and the bomb gives Fuse.
    const std::pair<const std::string*, bool> order[] = {
        {&TC, has(Trap)}, {&DW, has(Spikey) || has(Bomb)}, {&WB, has(Wolf)}, {&LS, has(Cloud)},
        {&FU, has(Bomb)},
    };
    for (const auto& [sound, wanted] : order) {
        if (wanted) e.sounds.push_back(*sound);
    }
    // A form is added just for kinds the row has, and Spikey_ gets none. Level 7, with Spikey and
    // Cloud, gains "flying" for its cloud and nothing more.
    const std::pair<const std::string*, const char*> forms[] = {
        {&Wolf, "standard"}, {&Trap, "standard"}, {&Cloud, "flying"}, {&Bomb, "blast_area"}};
    for (const auto& [kind, form] : forms) {
        if (has(*kind)) e.forms[*kind] = form;
    }
    // Mines join last because they need neither a sound nor a form, so the steps above need not
    // know of them.
    kinds.push_back(Mine);
    e.kinds = std::move(kinds);
    return e;
}

// Rows in braces fill LevelEntry's fields in declaration order: number, clock, sounds, kinds,
// forms. A new field put between these in the struct would shift them. They leave out placesEvery,
// which stays false, and their clock of 0 is a placeholder that the loop at the end overwrites.
// That loop reads the defaults at number - 1, so level 1 takes element 0 and a new row needs a
// default clock of its own.
std::vector<LevelEntry> allLevels() {
    const std::string hero = "Hound_";
    std::vector<LevelEntry> all = {
        placing(1, {}),
        {2, 0, {TC}, {Trap, Mine}, {{hero, "slow"}}},
        {3, 0, {DW}, {Spikey, Mine}, {}},
        {4, 0, {TC, LS}, {Trap, Cloud, Mine}, {}},
        placing(5, {Spikey, Trap}),
        placing(6, {Cloud}),
        placing(7, {Spikey, Cloud}),
        placing(8, {Wolf}),
        placing(9, {Wolf, Trap}),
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
        placing(15, {Trap, Wolf, Bomb}),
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
        placing(20, {Wolf, Cloud, Bomb}),
        placing(21, {Trap, Spikey, Wolf, Cloud}),
        {22, 0, {TC, DW, WB, LS, FU}, {Trap, Spikey, Wolf, Cloud, Bomb, Mine}, {}},
        placing(23, {Spikey, Wolf, Bomb}),
        {24, 0, {WB, LS}, {Wolf, Cloud, Mine}, {{"Rock1_", ""}}},
        placing(25, {Trap, Cloud}),
        placing(26, {Trap, Spikey, Wolf, Bomb}),
        {27, 0, {}, {Mine}, {}},
        placing(28, {Trap, Wolf, Cloud, Bomb}),
        {29, 0, {DW, WB, LS}, {Spikey, Wolf, Cloud, Mine}, {}},
        {30, 0, {TC, DW, WB, FU}, {Trap, Spikey, Wolf, Bomb, Mine}, {{Cloud, "wall_bound"}}},
        {31, 0, {DW, FU}, {Spikey, Bomb, Mine}, {}},
        placing(32, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(33, {Spikey, Wolf}),
        {34, 0, {TC, DW, LS}, {Trap, Spikey, Cloud, Mine}, {}},
        {35, 0, {WB}, {Wolf, Mine}, {}},
        placing(36, {Trap, Cloud, Bomb}),
        placing(37, {Spikey, Wolf, Cloud, Bomb}),
        placing(38, {Trap, Spikey, Wolf}),
        placing(39, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(40, {Trap, Wolf, Cloud}),
        placing(41, {Spikey, Wolf, Cloud, Bomb}),
        placing(42, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(43, {Trap, Spikey, Wolf, Bomb}),
        placing(44, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(45, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(46, {Trap, Spikey, Wolf, Cloud}),
        placing(47, {Wolf, Cloud, Bomb}),
        placing(48, {Trap, Spikey, Bomb}),
        placing(49, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(50, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(51, {Spikey, Wolf, Cloud}),
        placing(52, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(53, {Trap, Wolf, Cloud, Bomb}),
        placing(54, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(55, {Trap, Spikey, Wolf, Cloud}),
        placing(56, {Spikey, Wolf, Bomb}),
        placing(57, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(58, {Trap, Spikey, Wolf, Cloud, Bomb}),
        placing(59, {Trap, Wolf, Cloud}),
        placing(60, {Spikey, Wolf, Cloud, Bomb}),
        placing(61, {Trap, Spikey, Wolf, Cloud, Bomb}),
        {62, 0, {WB}, {Wolf, Mine}, {{"Sheep_", "wandering_steady"}}},
    };
    // Every level's clock is its default in a new save record.
    for (LevelEntry& e : all) e.clock = kDefaultClocks[e.number - 1];
    return all;
}

}  // namespace

// The table is built from the string constants at the top of this file, so a call during another
// file's static initialisation could run before they exist.
const std::vector<LevelEntry>& levelCatalogue() {
    static const std::vector<LevelEntry> all = allLevels();
    return all;
}

// Compares numbers instead of indexing, so the result does not depend on row order; 0 or 63 falls
// through to nullptr.
const LevelEntry* catalogueEntry(int n) {
    for (const LevelEntry& e : levelCatalogue()) {
        if (e.number == n) return &e;
    }
    return nullptr;
}

std::string LevelEntry::path() const {
    return levelPath(number);
}

// Needs the full class name with its trailing underscore: "Wolf_" can match, "Wolf" cannot.
bool LevelEntry::mayPlace(const std::string& kind) const {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// A kind is covered when a row has all of its sounds. Level 3 creates DogWhimper alone, which is
// enough for Spikey_ but not for Bomb_, which needs Fuse too.
const std::vector<HazardNeeds>& hazardNeeds() {
    static const std::vector<HazardNeeds> all = {
        {"Trap_", {"TeethChomp"}, "trap"},         {"Spikey_", {"DogWhimper"}, "spiky creature"},
        {"Wolf_", {"WolfBark"}, "wolf"},           {"Cloud_", {"LightningStorm"}, "storm cloud"},
        {"Bomb_", {"Fuse", "DogWhimper"}, "bomb"}, {"Mine_", {}, "wandering mine"}};
    return all;
}

}  // namespace wh
