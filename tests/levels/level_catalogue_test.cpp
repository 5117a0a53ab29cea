// The level catalogue against the level tables: each row's hazard sounds in creation order, the
// default clock a new save record gives, the kinds it may place and the forms of its own.

#include "levels/level_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/save_record.h"
#include "runtime/device/device.h"

namespace wh::test {
namespace {

using Names = std::vector<std::string>;

struct Row {
    int level;
    Names sounds;  // in creation order
    int clock;
    Names kinds;  // beside mines
};

// The level tables: levels 2 to 4, 10 to 13, 14 to 24 and 27 to 62.
const std::vector<Row>& rows() {
    static const std::vector<Row> all = {
        {2, {"TeethChomp"}, 1900, {"Trap_"}},
        {3, {"DogWhimper"}, 1800, {"Spikey_"}},
        {4, {"TeethChomp", "LightningStorm"}, 1900, {"Trap_", "Cloud_"}},
        {10, {"DogWhimper", "WolfBark", "Fuse"}, 3500, {"Wolf_", "Bomb_", "Spikey_"}},
        {11, {"TeethChomp", "WolfBark", "LightningStorm"}, 3000, {"Trap_", "Wolf_", "Cloud_"}},
        {12, {"LightningStorm"}, 3500, {"Cloud_"}},
        {13, {"TeethChomp", "DogWhimper", "Fuse"}, 5800, {"Trap_", "Bomb_", "Spikey_"}},
        {14, {"DogWhimper", "WolfBark"}, 3700, {"Spikey_", "Wolf_"}},
        {16,
         {"DogWhimper", "WolfBark", "LightningStorm", "Fuse"},
         5600,
         {"Spikey_", "Wolf_", "Cloud_", "Bomb_"}},
        {17,
         {"TeethChomp", "DogWhimper", "LightningStorm", "Fuse"},
         4900,
         {"Trap_", "Spikey_", "Cloud_", "Bomb_"}},
        {18, {"TeethChomp", "DogWhimper", "WolfBark"}, 4600, {"Trap_", "Spikey_", "Wolf_"}},
        {19, {"DogWhimper", "LightningStorm"}, 4300, {"Spikey_", "Cloud_"}},
        {22,
         {"TeethChomp", "DogWhimper", "WolfBark", "LightningStorm", "Fuse"},
         5000,
         {"Trap_", "Spikey_", "Wolf_", "Cloud_", "Bomb_"}},
        {24, {"WolfBark", "LightningStorm"}, 3800, {"Wolf_", "Cloud_"}},
        {27, {}, 4900, {}},
        {29, {"DogWhimper", "WolfBark", "LightningStorm"}, 5500, {"Spikey_", "Wolf_", "Cloud_"}},
        {30,
         {"TeethChomp", "DogWhimper", "WolfBark", "Fuse"},
         6300,
         {"Trap_", "Spikey_", "Wolf_", "Bomb_"}},
        {31, {"DogWhimper", "Fuse"}, 6200, {"Spikey_", "Bomb_"}},
        {34, {"TeethChomp", "DogWhimper", "LightningStorm"}, 5600, {"Trap_", "Spikey_", "Cloud_"}},
        {35, {"WolfBark"}, 4300, {"Wolf_"}},
        {62, {"WolfBark"}, 6000, {"Wolf_"}},
    };
    return all;
}

Names sorted(Names n) {
    std::sort(n.begin(), n.end());
    return n;
}

TEST(LevelCatalogue, EveryRowAsTheTablesGiveIt) {
    DeviceFacts facts;
    const SaveRecord fresh = buildDefaultRecord(facts);
    ASSERT_EQ(levelCatalogue().size(), 62u);
    for (int n = 1; n <= 62; ++n) {
        ASSERT_NE(catalogueEntry(n), nullptr) << n;
        EXPECT_EQ(catalogueEntry(n)->number, n);
        EXPECT_EQ(catalogueEntry(n)->clock, fresh.levelRecord(n)->clock) << n;
    }
    for (const Row& row : rows()) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const LevelEntry* e = catalogueEntry(row.level);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->path(), "ressources/level_" + std::to_string(row.level));
        EXPECT_EQ(e->sounds, row.sounds);
        EXPECT_EQ(e->clock, row.clock);
        EXPECT_EQ(fresh.levelRecord(row.level)->clock, row.clock);
        Names kinds = row.kinds;
        kinds.push_back("Mine_");
        EXPECT_EQ(sorted(e->kinds), sorted(kinds));
        EXPECT_FALSE(e->placesEvery);
    }
    EXPECT_EQ(catalogueEntry(0), nullptr);
    EXPECT_EQ(catalogueEntry(63), nullptr);
}

// A level no level table describes creates exactly the sounds of the kinds it places, in the
// order every level creates them (TeethChomp, DogWhimper, WolfBark, LightningStorm, Fuse), and
// binds the forms the game takes where a level leaves them open.
TEST(LevelCatalogue, OtherLevelsSoundWhatTheyPlace) {
    struct Other {
        int level;
        Names kinds;  // beside mines
        Names sounds;
    };
    const std::vector<Other> others = {
        {1, {}, {}},
        {5, {"Spikey_", "Trap_"}, {"TeethChomp", "DogWhimper"}},
        {8, {"Wolf_"}, {"WolfBark"}},
        {15, {"Trap_", "Wolf_", "Bomb_"}, {"TeethChomp", "DogWhimper", "WolfBark", "Fuse"}},
        {25, {"Trap_", "Cloud_"}, {"TeethChomp", "LightningStorm"}},
        {61,
         {"Trap_", "Spikey_", "Wolf_", "Cloud_", "Bomb_"},
         {"TeethChomp", "DogWhimper", "WolfBark", "LightningStorm", "Fuse"}},
    };
    for (const Other& o : others) {
        SCOPED_TRACE("level " + std::to_string(o.level));
        const LevelEntry* e = catalogueEntry(o.level);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->placesEvery);
        EXPECT_EQ(e->sounds, o.sounds);
        Names kinds = o.kinds;
        kinds.push_back("Mine_");
        EXPECT_EQ(sorted(e->kinds), sorted(kinds));
        EXPECT_EQ(e->forms.at("Hound_"), "level");
        EXPECT_EQ(e->forms.at("Sheep_"), "static");
    }
    const auto& forms = catalogueEntry(61)->forms;
    EXPECT_EQ(forms.at("Wolf_"), "standard");
    EXPECT_EQ(forms.at("Trap_"), "standard");
    EXPECT_EQ(forms.at("Cloud_"), "flying");
    EXPECT_EQ(forms.at("Bomb_"), "blast_area");
    EXPECT_EQ(catalogueEntry(8)->forms.count("Cloud_"), 0u);
}

// A level table's row places a kind exactly when it creates every sound the kind needs; so every
// row that creates Fuse creates DogWhimper too. Any other row creates what its kinds need and
// nothing more, and only kinds whose sounds it creates.
TEST(LevelCatalogue, KindsFollowFromTheSounds) {
    for (const LevelEntry& e : levelCatalogue()) {
        SCOPED_TRACE("level " + std::to_string(e.number));
        if (e.placesEvery) {
            Names needed;
            for (const HazardNeeds& need : hazardNeeds()) {
                if (!e.mayPlace(need.kind)) continue;
                for (const char* s : need.sounds) {
                    if (std::find(needed.begin(), needed.end(), s) == needed.end())
                        needed.push_back(s);
                }
            }
            EXPECT_EQ(sorted(e.sounds), sorted(needed));
            continue;
        }
        for (const HazardNeeds& need : hazardNeeds()) {
            const bool hasAll = std::all_of(need.sounds.begin(), need.sounds.end(), [&](auto s) {
                return std::find(e.sounds.begin(), e.sounds.end(), s) != e.sounds.end();
            });
            EXPECT_EQ(e.mayPlace(need.kind), hasAll) << need.kind;
        }
    }
}

TEST(LevelCatalogue, FormsOfTheirOwn) {
    struct Form {
        int level;
        const char* cls;
        const char* form;
    };
    const std::vector<Form> forms = {
        {2, "Hound_", "slow"},        {10, "Hound_", "level"},
        {10, "Wolf_", "standard"},    {10, "Bomb_", "blast_area"},
        {10, "Cloud_", "dropping"},   {11, "Wolf_", "standard"},
        {11, "Trap_", "standard"},    {13, "Trap_", "standard"},
        {13, "Bomb_", "blast_area"},  {16, "Bomb_", "blast_area"},
        {17, "Bomb_", "blast_area"},  {18, "Bomb_", "contact_area"},
        {19, "Hound_", "level"},      {24, "Rock1_", ""},
        {30, "Cloud_", "wall_bound"}, {62, "Sheep_", "wandering_steady"}};
    for (const Form& f : forms) {
        const LevelEntry* e = catalogueEntry(f.level);
        ASSERT_NE(e, nullptr);
        auto it = e->forms.find(f.cls);
        ASSERT_NE(it, e->forms.end()) << f.level << " " << f.cls;
        EXPECT_EQ(it->second, f.form) << f.level << " " << f.cls;
    }
    // Level 18's bomb and level 30's cloud are carried, never placed.
    EXPECT_FALSE(catalogueEntry(18)->mayPlace("Bomb_"));
    EXPECT_FALSE(catalogueEntry(30)->mayPlace("Cloud_"));
    EXPECT_FALSE(catalogueEntry(10)->mayPlace("Cloud_"));
    EXPECT_TRUE(catalogueEntry(22)->forms.empty());
}

}  // namespace
}  // namespace wh::test
