// The package checker holds the packages of catalogued levels to their rows, and any other level
// to the sounds its own hazards play: level 1's content copied as another level's package, with
// its manifest changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "tests/screens/level/package_check_fixture.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

// Edits the copy's manifest, keeping the order of its keys (the order of its sounds counts).
std::function<void(const fs::path&)> manifest(std::function<void(nlohmann::ordered_json&)> change) {
    // The returned function owns its copy of `change` and does nothing until it is called with the
    // copy's folder, so a case table can hold it and the fixture can run it later. The edited
    // object is written back over the same package.json.
    return [change](const fs::path& dir) {
        auto m = nlohmann::ordered_json::parse(readFile(dir / "package.json"));
        change(m);
        writeFile(dir / "package.json", m.dump(2));
    };
}

// The common package's copy of a hazard sound, as the level generator copies it.
void carrySound(nlohmann::ordered_json& m, const fs::path& dir, const std::string& name) {
    // Does nothing when the folder is already there, but without it the copy below would fail in a
    // package that has no sounds folder.
    fs::create_directories(dir / "sounds");
    // The source is found through the copy's parent, so the copied package must stand beside a
    // `common` folder. Overwriting lets a sound be carried that the package already holds, where
    // copy_file would otherwise throw.
    fs::copy_file(dir.parent_path() / "common" / "sounds" / (name + ".wav"),
                  dir / "sounds" / (name + ".wav"), fs::copy_options::overwrite_existing);
    // A new name goes to the end of the ordered object, so the order of the calls becomes the
    // order of the list; a name already listed keeps its place.
    m["sounds"][name] = "sounds/" + name + ".wav";
}

// Places one `kind` on the copy's stage, bound in `form` (none for ""), with the sounds given.
std::function<void(const fs::path&)> place(const std::string& kind, const std::string& form,
                                           std::vector<std::string> sounds) {
    // Captured by value because the edit runs after the arguments of `place` are gone. The inner
    // lambda may capture by reference, since `manifest(...)(d)` runs it before this one returns.
    return [=](const fs::path& d) {
        // The hero's opening text serves as the anchor: it is matched, and `$1` puts it back after
        // the new element. The pattern includes the two-space indent, so it depends on the layout
        // of stage.svg.
        replaceIn(d / "stage.svg", std::regex(R"((  <use href="#Hound_"))"),
                  "  <use href=\"#" + kind + "\" x=\"100\" y=\"100\"/>\n$1");
        manifest([&](nlohmann::ordered_json& m) {
            // Replaces the whole binding, so a form the package had for this kind does not linger
            // when no form is given.
            m["classes"][kind] = {{"class", kind}};
            if (!form.empty()) m["classes"][kind]["form"] = form;
            for (const auto& s : sounds) carrySound(m, d, s);
        })(d);
    };
}

// Matches a part of a message and ignores the other errors, since one edit may break several rules
// at once and some expected texts stop before the message ends.
bool anyHas(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors) {
        if (e.find(part) != std::string::npos) return true;
    }
    return false;
}

// The unedited copy must give no error at all, which shows that the new level number alone breaks
// nothing; the level 27 cases below therefore fail through their edits.
TEST(LevelCatalogueCheck, LevelOneContentPassesAsLevel27) {
    EXPECT_EQ(errorsOfCopy(
                  "level_1", [](const fs::path&) {}, "level_27"),
              std::vector<std::string>{});
}

// Every case starts from level 1's content under the name in `as`. Where the edit is empty, the
// mismatch with that level's row is itself the broken rule.
TEST(LevelCatalogueCheck, EachBrokenRowRuleIsNamed) {
    struct Case {
        const char* what;
        const char* as;
        std::function<void(const fs::path&)> edit;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a hazard sound outside the row", "level_27",
         [](const fs::path& d) {
             manifest([&d](nlohmann::ordered_json& m) { carrySound(m, d, "WolfBark"); })(d);
         },
         "level_27: level 27 creates no hazard sound; its package lists WolfBark"},
        {"the row's sound missing", "level_35", [](const fs::path&) {},
         "level_35: level 35 creates the hazard sound WolfBark; its package lists none"},
        {"the row's sounds out of its order", "level_4",
         [](const fs::path& d) {
             // Both sounds are the right ones and only their order is wrong: LightningStorm is
             // carried first and so is listed first, while the row wants TeethChomp first.
             manifest([&d](nlohmann::ordered_json& m) {
                 carrySound(m, d, "LightningStorm");
                 carrySound(m, d, "TeethChomp");
             })(d);
         },
         "level_4: level 4 creates the hazard sounds TeethChomp, LightningStorm, in that order; "
         "its package lists LightningStorm, TeethChomp"},
        {"level 2's hero at the standard speed", "level_2",
         [](const fs::path& d) {
             // The edit only adds a sound and leaves the classes alone; the form "level" in the
             // message is the one level 1's manifest gives Hound_.
             manifest([&d](nlohmann::ordered_json& m) { carrySound(m, d, "TeethChomp"); })(d);
         },
         "level_2: level 2 carries Hound_ in the form \"slow\", not \"level\""},
        {"level 62's sheep standing still", "level_62",
         [](const fs::path& d) {
             manifest([&d](nlohmann::ordered_json& m) { carrySound(m, d, "WolfBark"); })(d);
         },
         "level_62: level 62 carries Sheep_ in the form \"wandering_steady\", not \"static\""},
        {"level 24 without its own rock", "level_24", [](const fs::path&) {},
         "level_24: level 24 carries Rock1_ in its standard form; its package binds no Rock1_"},
        {"level 18's bomb placed", "level_18",
         place("Bomb_", "contact_area", {"TeethChomp", "DogWhimper", "WolfBark"}),
         "a bomb (Bomb_) is placed, but level 18 may place only"},
        {"a storm cloud in level 10", "level_10",
         place("Cloud_", "dropping", {"DogWhimper", "WolfBark", "Fuse"}),
         "a storm cloud (Cloud_) is placed, but level 10 may place only"},
        {"a wolf in level 27", "level_27", place("Wolf_", "standard", {}),
         "a wolf (Wolf_) is placed, but level 27 may place only Mine_ (its hazard sounds: none)"},
        {"a bomb without its fuse in level 31", "level_31", place("Bomb_", "", {"DogWhimper"}),
         "level_31: level 31 creates the hazard sounds DogWhimper, Fuse, in that order; its "
         "package lists DogWhimper"},
        {"a level without a row whose sounds promise a wolf that it never places", "level_8",
         [](const fs::path& d) {
             // The reverse of placing a kind without its sound: the sound is listed, but level 1's
             // stage has no wolf to play it.
             manifest([&d](nlohmann::ordered_json& m) { carrySound(m, d, "WolfBark"); })(d);
         },
         "level_8: the level creates WolfBark, which a wolf (Wolf_) plays, but it places none"},
        {"a level without a row whose whimper no kind it places plays", "level_40",
         place("Wolf_", "standard", {"DogWhimper", "WolfBark"}),
         "level_40: the level creates DogWhimper, which a spiky creature (Spikey_) or a bomb "
         "(Bomb_) plays, but it places none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> errors = errorsOfCopy("level_1", c.edit, c.as);
        // An expectation rather than an assertion, so a failing case does not hide the later ones;
        // the trace names the case and the printed list shows what was reported instead.
        EXPECT_TRUE(anyHas(errors, c.expected)) << ::testing::PrintToString(errors);
    }
}

}  // namespace
}  // namespace wh::test
