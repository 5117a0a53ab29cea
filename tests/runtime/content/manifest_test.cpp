/*
 * Checks parseManifest, which turns the JSON text of a package manifest into a manifest value or a
 * list of ContentError. Each test passes its own empty error list: a good text must give a value,
 * and a bad one must give none and leave its faults in the list. The fixed cases cover the values
 * read, the exact wording of the messages, the number of faults collected and the line of a syntax
 * error. The last test damages a good manifest at random and checks whatever still parses with
 * checkPackagePath and isPackageName, so the parser's promises hold for odd input too.
 */
#include "runtime/content/manifest.h"

#include <gtest/gtest.h>

#include <random>

#include "runtime/content/package_path.h"
#include "tests/runtime/content/package_fixture.h"

namespace wh {
namespace {

using test::allText;

// Uses all seven top-level keys, with three kinds of binding: class alone, class with form, and
// class with form and settings. The mutation test starts from this text as well, so a key added
// here is also exposed to random damage.
const char* const kFull = R"({
  "screen": "LevelScreen",
  "stage": "stage.svg",
  "library": ["art.svg", "more/hazards.svg"],
  "include": ["common", "level_2"],
  "sounds": {"Music": "music/theme.ogg", "Blip": "blip.wav"},
  "bitmaps": {"Sky": "sky.png"},
  "classes": {
    "Sheep_": {"class": "Sheep", "form": "static"},
    "Hound_": {"class": "Hero", "form": "slow", "settings": {"mob": 4}},
    "Log_": {"class": "Scenery"}
  }
})";

TEST(Manifest, ReadsEveryKey) {
    std::vector<ContentError> errors;
    auto m = parseManifest(kFull, "package.json", errors);
    // Stops the test when parsing fails, since the lines below dereference m; the collected errors
    // then explain the failure.
    ASSERT_TRUE(m) << allText(errors);
    EXPECT_EQ(m->screen, "LevelScreen");
    EXPECT_EQ(m->stage, "stage.svg");
    EXPECT_EQ(m->library, (std::vector<std::string>{"art.svg", "more/hazards.svg"}));
    EXPECT_EQ(m->include, (std::vector<std::string>{"common", "level_2"}));
    // The sounds in the order written (a level creates its hazard sounds in that order).
    EXPECT_EQ(m->sounds, (std::vector<std::pair<std::string, std::string>>{
                             {"Music", "music/theme.ogg"}, {"Blip", "blip.wav"}}));
    EXPECT_EQ(m->bitmaps.at("Sky"), "sky.png");
    // at() throws for a name that is not there, so a lost binding fails the test instead of
    // creating an empty entry.
    const ClassBinding& hound = m->classes.at("Hound_");
    EXPECT_EQ(hound.symbol, "Hound_");
    EXPECT_EQ(hound.className, "Hero");
    EXPECT_EQ(hound.form, "slow");
    EXPECT_EQ(hound.settings.at("mob"), 4);
    // A binding without "form" reads as an empty string, while one without "settings" reads as a
    // JSON null and not as an empty object. Code that uses settings has to allow for the null.
    EXPECT_EQ(m->classes.at("Log_").form, "");
    EXPECT_TRUE(m->classes.at("Log_").settings.is_null());
}

// Optional holds for the top level only: inside an entry of "classes" the key "class" is required,
// as the table of faults below shows.
TEST(Manifest, EveryKeyIsOptional) {
    std::vector<ContentError> errors;
    auto m = parseManifest("{}", "package.json", errors);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->screen.empty() && m->stage.empty() && m->library.empty() && m->classes.empty());
}

// Each text has a single fault and must give a single error, compared in full. The message walks
// down to the value, with keys in quotes and array positions counted from 0: for ["a.svg", true]
// the fault is at "library"[1]. For a duplicate the second entry is blamed, so ["common",
// "common"] also reports index 1.
TEST(Manifest, FaultsNameTheFileTheKeyAndTheFault) {
    struct Case {
        const char* json;
        const char* message;  // the whole text of the only error
    };
    // In the raw strings a backslash stands for itself. The JSON text art\\sky.png therefore
    // decodes to a name with one backslash, and the message shows two again because it quotes the
    // name in escaped form.
    const Case cases[] = {
        {R"({"sounds": {"Blip": 3}})",
         R"(package.json: "sounds"."Blip": expected a string, got a number)"},
        {R"({"screen": ["LevelScreen"]})",
         R"(package.json: "screen": expected a string, got an array)"},
        {R"({"screen": ""})", R"(package.json: "screen": expected a non-empty string)"},
        {R"({"stage": null})", R"(package.json: "stage": expected a string, got null)"},
        {R"({"library": "art.svg"})",
         R"(package.json: "library": expected an array, got a string)"},
        {R"({"library": ["a.svg", true]})",
         R"(package.json: "library"[1]: expected a string, got a boolean)"},
        {R"({"library": ["a.svg", "a.svg"]})",
         R"(package.json: "library"[1]: document listed twice: "a.svg")"},
        {R"({"include": "common"})", R"(package.json: "include": expected an array, got a string)"},
        {R"({"include": ["Common"]})",
         R"(package.json: "include"[0]: package name must be made of a-z, 0-9 and '_': "Common")"},
        {R"({"include": ["../home"]})",
         R"(package.json: "include"[0]: package name must be made of a-z, 0-9 and '_': "../home")"},
        {R"({"include": ["common", "common"]})",
         R"(package.json: "include"[1]: package included twice: "common")"},
        {R"({"bitmaps": ["sky.png"]})",
         R"(package.json: "bitmaps": expected an object, got an array)"},
        {R"({"sounds": {"": "a.wav"}})",
         R"(package.json: "sounds"."": library name must not be empty)"},
        {R"({"classes": {"Sheep_": "Sheep"}})",
         R"(package.json: "classes"."Sheep_": expected an object, got a string)"},
        {R"({"classes": {"Sheep_": {"form": "static"}}})",
         R"(package.json: "classes"."Sheep_": missing "class")"},
        {R"({"classes": {"Sheep_": {"class": "Sheep", "form": 2}}})",
         R"(package.json: "classes"."Sheep_"."form": expected a string, got a number)"},
        {R"({"classes": {"Sheep_": {"class": "Sheep", "settings": [1]}}})",
         R"(package.json: "classes"."Sheep_"."settings": expected an object, got an array)"},
        {R"({"classes": {"Sheep_": {"class": "Sheep", "frm": "x"}}})",
         R"(package.json: "classes"."Sheep_"."frm": unknown key (known: "class", "form", "settings"))"},
        {R"({"sound": {}})",
         R"(package.json: "sound": unknown key (known: "screen", "stage", "library", "include", "sounds", "bitmaps", "classes"))"},
        {R"([1, 2])", R"(package.json: (top level): expected an object, got an array)"},
        // Paths: a package names only files inside its own folder.
        {R"({"stage": "/etc/passwd"})",
         R"(package.json: "stage": path must be relative to the package: "/etc/passwd")"},
        {R"({"library": ["../home/art.svg"]})",
         R"(package.json: "library"[0]: path must stay inside the package (no ".."): "../home/art.svg")"},
        {R"({"sounds": {"Blip": "sub/../../x.wav"}})",
         R"(package.json: "sounds"."Blip": path must stay inside the package (no ".."): "sub/../../x.wav")"},
        {R"({"bitmaps": {"Sky": "./sky.png"}})",
         R"(package.json: "bitmaps"."Sky": path must be normalised ("sky.png"): "./sky.png")"},
        {R"({"bitmaps": {"Sky": "art\\sky.png"}})",
         R"(package.json: "bitmaps"."Sky": path must use '/' as separator: "art\\sky.png")"},
    };
    for (const auto& c : cases) {
        // A fresh list for each case, so that the count below covers this case alone.
        std::vector<ContentError> errors;
        EXPECT_FALSE(parseManifest(c.json, "package.json", errors)) << c.json;
        // Guards errors[0] on the next line. As an ASSERT it ends the whole table at the first
        // case with another count.
        ASSERT_EQ(errors.size(), 1u) << c.json << "\n" << allText(errors);
        EXPECT_EQ(errors[0].text(), c.message) << c.json;
    }
}

// The four faults are the number for "screen", the number for "A", the absolute path for "B" and
// the unknown key "x". The parser has to go on after each of them, within "sounds" as well as
// between top-level keys.
TEST(Manifest, ReportsEveryFaultNotOnlyTheFirst) {
    std::vector<ContentError> errors;
    EXPECT_FALSE(parseManifest(R"({"screen": 1, "sounds": {"A": 1, "B": "/b.wav"}, "x": 0})",
                               "home/package.json", errors));
    EXPECT_EQ(errors.size(), 4u) << allText(errors);
    // The file name is only a label handed in by the caller, and it must reach each error
    // unchanged.
    for (const auto& e : errors) EXPECT_EQ(e.file, "home/package.json");
}

// The colon is missing after "screen", which stands behind two line breaks, so the line counted
// from 1 is 3.
TEST(Manifest, MalformedJsonGivesTheLine) {
    std::vector<ContentError> errors;
    EXPECT_FALSE(
        parseManifest("{\n  \"stage\": \"a.svg\",\n  \"screen\" \"X\"\n}", "package.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_NE(errors[0].text().find("package.json:3: malformed JSON"), std::string::npos)
        << errors[0].text();
}

// Random damage to a valid manifest never crashes the reader, and every manifest it accepts
// holds only safe paths and package names.
TEST(Manifest, SurvivesRandomMutations) {
    const std::string original = kFull;
    // Mostly characters that matter to JSON or to paths, plus a raw control character, which JSON
    // forbids inside strings, and the byte 0xff, which occurs in no valid UTF-8.
    const std::string alphabet = "{}[]\":,./\\ 0123456789aeznul\n\x01\xff";
    // A fixed seed makes the same build repeat the same edits on each run, so a failure can be
    // reproduced.
    std::mt19937 random(20261227);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        int edits = 1 + static_cast<int>(random() % 6);
        // The emptiness check must come before each edit: a deletion can use up the text, and the
        // remainder by text.size() would then divide by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = random() % text.size();
            char c = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<long>(at), c);
                    break;
                case 2:
                    // Removes 1 to 8 characters; erase stops at the end of the text by itself, and
                    // at is always below the size.
                    text.erase(at, 1 + random() % 8);
                    break;
                default:
                    // Copies up to 15 characters from one place to another, which can double keys,
                    // quotes or brackets. substr returns a separate string, so inserting into text
                    // does not disturb the piece being inserted.
                    text.insert(at, text.substr(random() % text.size(), random() % 16));
            }
        }
        std::vector<ContentError> errors;
        auto m = parseManifest(text, "package.json", errors);
        // The two results exclude each other: no manifest means at least one error, and a manifest
        // means an empty list.
        if (!m) {
            EXPECT_FALSE(errors.empty()) << text;
            continue;
        }
        ++accepted;
        EXPECT_TRUE(errors.empty()) << text;
        std::string fault;
        std::vector<std::string> paths = m->library;
        // A missing stage is the empty string, which is no path to check.
        if (!m->stage.empty()) paths.push_back(m->stage);
        for (const auto& [name, file] : m->sounds) paths.push_back(file);
        for (const auto& [name, file] : m->bitmaps) paths.push_back(file);
        // fault only receives the reason from checkPackagePath; the path itself is printed on
        // failure.
        for (const auto& p : paths) EXPECT_TRUE(checkPackagePath(p, fault)) << p;
        for (const auto& n : m->include) EXPECT_TRUE(isPackageName(n)) << n;
    }
    EXPECT_GT(accepted, 0);  // the mutations also reach the checks behind the JSON syntax
}

}  // namespace
}  // namespace wh
