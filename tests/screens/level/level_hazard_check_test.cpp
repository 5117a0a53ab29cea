// The package checker's hazard rules over level 22 and over broken copies of it: a placed kind
// needs every sound it plays in the level's hazard sound set, the set it strikes with, and a
// bomb judged on its own blast area needs one. The copies are checked as level 63, which has no
// row in the level catalogue, so their sounds are judged from the package alone (also listed in
// the order a level creates them).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "package_check_fixture.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

// Takes a sound out of the level's hazard sound set (its manifest; the file stays).
std::function<void(const fs::path&)> without(const char* sound) {
    return [sound](const fs::path& level) {
        auto manifest = nlohmann::ordered_json::parse(readFile(level / "package.json"));
        manifest["sounds"].erase(sound);
        writeFile(level / "package.json", manifest.dump(2));
    };
}

TEST(LevelHazardCheck, LevelTwentyTwoIsClean) {
    EXPECT_EQ(errorsOfCopy("level_22", [](const fs::path&) {}), std::vector<std::string>{});
}

TEST(LevelHazardCheck, EachBrokenHazardRuleIsReportedNamingTheLevelTheKindAndTheSound) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> edit;
        std::vector<std::string> expected;  // every error, in order
    };
    const std::vector<Case> cases = {
        {"no TeethChomp",
         without("TeethChomp"),
         {"level_63: Trap_ is placed but the level creates no TeethChomp (Trap_ needs TeethChomp "
          "in the level's hazard sound set)"}},
        {"no WolfBark",
         without("WolfBark"),
         {"level_63: Wolf_ is placed but the level creates no WolfBark (Wolf_ needs WolfBark in "
          "the level's hazard sound set)"}},
        {"no LightningStorm",
         without("LightningStorm"),
         {"level_63: Cloud_ is placed but the level creates no LightningStorm (Cloud_ needs "
          "LightningStorm in the level's hazard sound set)"}},
        {"no Fuse: the bomb needs both",
         without("Fuse"),
         {"level_63: Bomb_ is placed but the level creates no Fuse (Bomb_ needs Fuse and "
          "DogWhimper in the level's hazard sound set)"}},
        {"no DogWhimper: the spiky creatures and the bomb need it",
         without("DogWhimper"),
         {"level_63: Spikey_ is placed but the level creates no DogWhimper (Spikey_ needs "
          "DogWhimper in the level's hazard sound set)",
          "level_63: Bomb_ is placed but the level creates no DogWhimper (Bomb_ needs Fuse and "
          "DogWhimper in the level's hazard sound set)"}},
        {"the sounds out of the order a level creates them",
         [](const fs::path& level) {
             auto manifest = nlohmann::ordered_json::parse(readFile(level / "package.json"));
             const auto chomp = manifest["sounds"]["TeethChomp"];
             manifest["sounds"].erase("TeethChomp");
             manifest["sounds"]["TeethChomp"] = chomp;
             writeFile(level / "package.json", manifest.dump(2));
         },
         {"level_63: the package lists its hazard sounds as DogWhimper, WolfBark, LightningStorm, "
          "Fuse, TeethChomp; a level creates its hazard sounds in the order TeethChomp, "
          "DogWhimper, WolfBark, LightningStorm, Fuse, so they must be listed as TeethChomp, "
          "DogWhimper, WolfBark, LightningStorm, Fuse"}},
        {"a bomb without its blast area",
         [](const fs::path& level) {
             replaceIn(level.parent_path() / "common" / "hazards.svg",
                       std::regex(R"(data-name="barrier2")"), R"(data-name="blast")");
         },
         {"level_63: a placed Bomb_ of the form \"blast_area\" has no blast area: its symbol "
          "needs a child \"barrier2\""}},
        {"a wolf without its strike",
         [](const fs::path& level) {
             replaceIn(level.parent_path() / "common" / "hazards.svg",
                       std::regex(R"(<symbol id="Wolf_WIN")"), R"(<symbol id="Wolf_BITE")");
         },
         {"level_63: Wolf_ is placed but the library has no set Wolf_WIN with frames for it to "
          "play"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorsOfCopy("level_22", c.edit, "level_63"), c.expected);
    }
}

TEST(LevelHazardCheck, AMineNeedsNoHazardSound) {
    // Level 1 creates no hazard sound; a mine placed there strikes with the standard explosion.
    EXPECT_EQ(
        errorsOfCopy("level_1",
                     [](const fs::path& level) {
                         replaceIn(level / "stage.svg", std::regex(R"((  <use href="#Hound_"))"),
                                   "  <use href=\"#Mine_\" x=\"100\" y=\"100\"/>\n$1");
                         auto m = nlohmann::ordered_json::parse(readFile(level / "package.json"));
                         m["classes"]["Mine_"] = {{"class", "Mine_"}};
                         writeFile(level / "package.json", m.dump(2));
                     }),
        std::vector<std::string>{});
}

}  // namespace
}  // namespace wh::test
