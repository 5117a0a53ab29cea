// The package checker's level rules over level 1 and over broken copies of it.

#include <gtest/gtest.h>

#include "package_check_fixture.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

// Errors of the checker over a copy of level 1 changed by `edit` (given the copy's folder).
std::vector<std::string> errorsOf(const std::function<void(const fs::path&)>& edit) {
    return errorsOfCopy("level_1", edit);
}

// Moves the dog's start (stage units) from where level 1 has it.
std::function<void(const fs::path&)> heroAt(int x, int y) {
    // Both numbers are captured by value because the returned function is stored in the case table
    // and runs after this call has ended. The pattern spells out the start (160, 170), so if the
    // hero moves in level 1 the pattern must follow, or it no longer matches.
    return [x, y](const fs::path& d) {
        replaceIn(
            d / "stage.svg", std::regex(R"(data-name="hero" x="160" y="170")"),
            "data-name=\"hero\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"");
    };
}

// The baseline for the table below: with no edit there is no error at all, so an error found there
// comes from that case's edit.
TEST(LevelPackageCheck, LevelOneIsClean) {
    EXPECT_EQ(errorsOf([](const fs::path&) {}), std::vector<std::string>{});
}

// An edit may break more than one rule at once, so a case asks for one error containing the
// expected text and lets others stand.
TEST(LevelPackageCheck, EachBrokenRuleIsReported) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> edit;
        const char* expected;  // part of one error
    };
    const std::vector<Case> cases = {
        {"a named instance missing",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg",
                       std::regex(R"(  <use href="#Denied_" data-name="no_play"[^\n]*\n)"), "");
         },
         "no instance named \"no_play\""},
        {"a named instance of the wrong class",
         [](const fs::path& d) {
             // The instance name stays and only the symbol changes, so this reaches the class rule
             // and not the one for missing names.
             replaceIn(d / "stage.svg", std::regex(R"(href="#Medium_" data-name="btn_gear")"),
                       R"(href="#Large_" data-name="btn_gear")");
         },
         "\"btn_gear\" (symbol Large_) must be bound to the class Medium_"},
        {"a walk of four frames",
         [](const fs::path& d) {
             // Frames 5 to 8 lose their number but stay as groups, so the tags still pair up and
             // four numbered frames are left, under the six that are needed.
             replaceIn(d / "cast.svg", std::regex(R"(<g data-frame="[5-8]">)"), "<g>");
         },
         "Hound_IDL has 4 frame(s); at least 6"},
        {"no sheep",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg", std::regex(R"(  <use href="#Sheep_"[^\n]*\n)"), "");
         },
         "at least one sheep"},
        {"a sheep outside the meadow",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg", std::regex(R"(<use href="#Sheep_" x="[^"]*" y="[^"]*")"),
                       R"(<use href="#Sheep_" x="-900" y="-700")");
         },
         "cannot be reached inside the walls"},
        {"a sheep in the pond",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg", std::regex(R"(<use href="#Sheep_" x="[^"]*" y="[^"]*")"),
                       R"(<use href="#Sheep_" x="40" y="310")");
         },
         "stands inside the walls"},
        {"a pen inside the pond",
         [](const fs::path& d) {
             // The pen becomes a 20 by 10 box in the coordinates of cast.svg. Its fill and name
             // are kept, so only its outline changes.
             replaceIn(
                 d / "cast.svg", std::regex(R"(<path d="[^"]*" fill="#0000ff" data-name="goal")"),
                 R"(<path d="M 290 465 L 310 465 L 310 475 L 290 475 Z" fill="#0000ff" data-name="goal")");
         },
         "the pen (barrier.goal) cannot be reached"},
        {"no air",
         [](const fs::path& d) {
             replaceIn(d / "cast.svg", std::regex(R"(data-name="air")"), R"(data-name="sky")");
         },
         "no filled shape named \"air\""},
        {"a small map",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg", std::regex(R"(<use href="#Map_level_1")"),
                       R"(<use href="#Rock2_")");
         },
         "must be a plain clip"},
        {"the dog off the first screen", heroAt(-100, 170),
         "the hero starts at (-100, 170), off the first screen"},
        {"the dog under the first screen's play area", heroAt(240, 295),
         "the hero starts at (240, 295), off the first screen or under its display"},
        {"the dog above the first screen's play area", heroAt(240, 45),
         "the hero starts at (240, 45), off the first screen or under its display"},
        {"the dog under the action button", heroAt(430, 270),
         "the hero starts at (430, 270), off the first screen or under its display"},
        {"a missing sound",
         [](const fs::path& d) {
             // The sounds are listed in the common package beside the level's folder, so this edit
             // steps up one folder. The pattern takes the comma along to keep the JSON valid,
             // which works only while another entry follows TickTock.
             replaceIn(d.parent_path() / "common" / "package.json",
                       std::regex(R"(\s*"TickTock": "[^"]*",)"), "");
         },
         "no sound TickTock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> errors = errorsOf(c.edit);
        bool found = false;
        for (const auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
        // EXPECT rather than ASSERT, so the cases after a failing one still run; the errors are
        // printed to show what was reported instead.
        EXPECT_TRUE(found) << "errors: " << ::testing::PrintToString(errors);
    }
}

}  // namespace
}  // namespace wh::test
