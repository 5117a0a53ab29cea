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

// One row of expected values, written out by hand so that the catalogue is compared with something
// other than itself. The order of sounds counts, while kinds may stand in any order because both
// sides are sorted before they are compared.
struct Row {
    int level;
    Names sounds;  // in creation order
    // Expected in two places, the catalogue entry and the level's record in a new save.
    int clock;
    // The test adds Mine_ to each row itself, so level 27's empty list means that mines alone may
    // be placed there.
    Names kinds;  // beside mines
};

// The level tables: levels 2 to 4, 10 to 13, 14 to 24 and 27 to 62; no other level has a row.
const std::vector<Row>& rows() {
    // Built on the first call and shared by reference afterwards. Rows must stand in the order the
    // catalogue lists its levels, since the level numbers are compared position by position.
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

// Takes its argument by value, so the caller's list keeps its order. Duplicates stay in, so a kind
// listed twice on one side only still makes the comparison fail.
Names sorted(Names n) {
    std::sort(n.begin(), n.end());
    return n;
}

TEST(LevelCatalogue, EveryRowAsTheTablesGiveIt) {
    DeviceFacts facts;
    // One default record serves all rows, as the loop only reads from it.
    const SaveRecord fresh = buildDefaultRecord(facts);
    std::vector<int> listed, tabled;
    for (const LevelEntry& e : levelCatalogue()) listed.push_back(e.number);
    for (const Row& row : rows()) tabled.push_back(row.level);
    // A missing, extra, repeated or misplaced level fails here, but the test goes on and still
    // checks the rows one by one.
    EXPECT_EQ(listed, tabled);  // the levels of the tables and no other, in order
    for (const Row& row : rows()) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        const LevelEntry* e = catalogueEntry(row.level);
        // Ends the whole test on a null entry, because the lines below dereference it.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->path(), "ressources/level_" + std::to_string(row.level));
        EXPECT_EQ(e->sounds, row.sounds);
        EXPECT_EQ(e->clock, row.clock);
        // Level 2, for example, must give 1900 here as well as in its entry, so a clock changed in
        // only one of the two fails.
        EXPECT_EQ(fresh.levelRecord(row.level)->clock, row.clock);
        // A copy, because the shared table is const and Mine_ has to be appended.
        Names kinds = row.kinds;
        kinds.push_back("Mine_");
        EXPECT_EQ(sorted(e->kinds), sorted(kinds));
    }
    // The other levels are their packages alone.
    for (int n : {0, 1, 5, 15, 28, 61, 63}) EXPECT_EQ(catalogueEntry(n), nullptr) << n;
}

// A row places a kind exactly when it creates every sound the kind needs; so every row that
// creates Fuse creates DogWhimper too.
TEST(LevelCatalogue, KindsFollowFromTheSounds) {
    // Walks the catalogue and not the table above, so a newly added level is held to the rule at
    // once.
    for (const LevelEntry& e : levelCatalogue()) {
        SCOPED_TRACE("level " + std::to_string(e.number));
        for (const HazardNeeds& need : hazardNeeds()) {
            // Level 14 creates DogWhimper and WolfBark, so a kind that also needs Fuse gives false
            // there. A kind that needs no sound gives true for every level, as all_of holds for an
            // empty list.
            const bool hasAll = std::all_of(need.sounds.begin(), need.sounds.end(), [&](auto s) {
                return std::find(e.sounds.begin(), e.sounds.end(), s) != e.sounds.end();
            });
            // Equality checks both directions: a kind placed without its sounds fails, and so does
            // a kind left out although its sounds are there.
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
    // A form does not depend on placing: Hound_ has forms here but is in no row's kinds. The pairs
    // are looked up one by one, so a form added to the catalogue is checked only once it is listed
    // here too.
    const std::vector<Form> forms = {{2, "Hound_", "slow"},
                                     {10, "Hound_", "level"},
                                     {11, "Hound_", "level"},
                                     {12, "Hound_", "level"},
                                     {13, "Hound_", "level"},
                                     {14, "Hound_", "level"},
                                     {16, "Hound_", "level"},
                                     {17, "Hound_", "level"},
                                     {18, "Hound_", "level"},
                                     {19, "Hound_", "level"},
                                     {10, "Wolf_", "standard"},
                                     {10, "Bomb_", "blast_area"},
                                     {10, "Cloud_", "dropping"},
                                     {11, "Wolf_", "standard"},
                                     {11, "Trap_", "standard"},
                                     {13, "Trap_", "standard"},
                                     {13, "Bomb_", "blast_area"},
                                     {16, "Bomb_", "blast_area"},
                                     {17, "Bomb_", "blast_area"},
                                     {18, "Bomb_", "contact_area"},
                                     {24, "Rock1_", ""},
                                     {30, "Cloud_", "wall_bound"},
                                     {62, "Sheep_", "wandering_steady"}};
    for (const Form& f : forms) {
        const LevelEntry* e = catalogueEntry(f.level);
        ASSERT_NE(e, nullptr);
        auto it = e->forms.find(f.cls);
        // The iterator is dereferenced next, so a class without an entry must stop the test first.
        ASSERT_NE(it, e->forms.end()) << f.level << " " << f.cls;
        EXPECT_EQ(it->second, f.form) << f.level << " " << f.cls;
    }
    // Level 18's bomb and level 30's cloud are carried, never placed.
    EXPECT_FALSE(catalogueEntry(18)->mayPlace("Bomb_"));
    EXPECT_FALSE(catalogueEntry(30)->mayPlace("Cloud_"));
    // Level 10 has a "dropping" form for Cloud_ but does not create LightningStorm, so having a
    // form must not make the kind placeable.
    EXPECT_FALSE(catalogueEntry(10)->mayPlace("Cloud_"));
    // The reverse case: level 22 creates all five sounds used in the table and places five kinds
    // beside mines, yet has no form of its own.
    EXPECT_TRUE(catalogueEntry(22)->forms.empty());
}

}  // namespace
}  // namespace wh::test
