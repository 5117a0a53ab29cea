#include "levels/level_catalogue.h"

#include <algorithm>

#include "game/package_paths.h"

namespace wh {

namespace {

// Hazard sound library names, short.
const std::string TC = "TeethChomp", DW = "DogWhimper", WB = "WolfBark", LS = "LightningStorm",
                  FU = "Fuse";
// Hazard kinds.
const std::string Trap = "Trap_", Spikey = "Spikey_", Wolf = "Wolf_", Cloud = "Cloud_",
                  Bomb = "Bomb_", Mine = "Mine_";

}  // namespace

const std::vector<LevelEntry>& levelCatalogue() {
    static const std::string hero = "Hound_";
    static const std::vector<LevelEntry> all = {
        {2, 1900, {TC}, {Trap, Mine}, {{hero, "slow"}}},
        {3, 1800, {DW}, {Spikey, Mine}, {}},
        {4, 1900, {TC, LS}, {Trap, Cloud, Mine}, {}},
        {10,
         3500,
         {DW, WB, FU},
         {Wolf, Bomb, Spikey, Mine},
         {{hero, "level"}, {Wolf, "standard"}, {Bomb, "blast_area"}, {Cloud, "dropping"}}},
        {11,
         3000,
         {TC, WB, LS},
         {Trap, Wolf, Cloud, Mine},
         {{hero, "level"}, {Wolf, "standard"}, {Trap, "standard"}}},
        {12, 3500, {LS}, {Cloud, Mine}, {{hero, "level"}}},
        {13,
         5800,
         {TC, DW, FU},
         {Trap, Bomb, Spikey, Mine},
         {{hero, "level"}, {Trap, "standard"}, {Bomb, "blast_area"}}},
        {14, 3700, {DW, WB}, {Spikey, Wolf, Mine}, {{hero, "level"}}},
        {16,
         5600,
         {DW, WB, LS, FU},
         {Spikey, Wolf, Cloud, Bomb, Mine},
         {{hero, "level"}, {Bomb, "blast_area"}}},
        {17,
         4900,
         {TC, DW, LS, FU},
         {Trap, Spikey, Cloud, Bomb, Mine},
         {{hero, "level"}, {Bomb, "blast_area"}}},
        {18,
         4600,
         {TC, DW, WB},
         {Trap, Spikey, Wolf, Mine},
         {{hero, "level"}, {Bomb, "contact_area"}}},
        {19, 4300, {DW, LS}, {Spikey, Cloud, Mine}, {{hero, "level"}}},
        {22, 5000, {TC, DW, WB, LS, FU}, {Trap, Spikey, Wolf, Cloud, Bomb, Mine}, {}},
        {24, 3800, {WB, LS}, {Wolf, Cloud, Mine}, {{"Rock1_", ""}}},
        {27, 4900, {}, {Mine}, {}},
        {29, 5500, {DW, WB, LS}, {Spikey, Wolf, Cloud, Mine}, {}},
        {30, 6300, {TC, DW, WB, FU}, {Trap, Spikey, Wolf, Bomb, Mine}, {{Cloud, "wall_bound"}}},
        {31, 6200, {DW, FU}, {Spikey, Bomb, Mine}, {}},
        {34, 5600, {TC, DW, LS}, {Trap, Spikey, Cloud, Mine}, {}},
        {35, 4300, {WB}, {Wolf, Mine}, {}},
        {62, 6000, {WB}, {Wolf, Mine}, {{"Sheep_", "wandering_steady"}}},
    };
    return all;
}

const LevelEntry* catalogueEntry(int n) {
    for (const LevelEntry& e : levelCatalogue()) {
        if (e.number == n) return &e;
    }
    return nullptr;
}

std::string LevelEntry::path() const {
    return levelPath(number);
}

bool LevelEntry::mayPlace(const std::string& kind) const {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

const std::vector<HazardNeeds>& hazardNeeds() {
    static const std::vector<HazardNeeds> all = {
        {"Trap_", {"TeethChomp"}, "trap"},         {"Spikey_", {"DogWhimper"}, "spiky creature"},
        {"Wolf_", {"WolfBark"}, "wolf"},           {"Cloud_", {"LightningStorm"}, "storm cloud"},
        {"Bomb_", {"Fuse", "DogWhimper"}, "bomb"}, {"Mine_", {}, "wandering mine"}};
    return all;
}

}  // namespace wh
