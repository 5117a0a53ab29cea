// The package checker's display rule: a sheep, a hazard or the spare heart that starts under the
// level's display on one of the judged screens is named with the panel and the screens.

#include <gtest/gtest.h>

#include "package_check_fixture.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

// A copy of level 1 whose only sheep and hazards are `placed` (stage units), with the hazard
// kinds bound, and the spare heart moved to `heart` when one is given.
std::function<void(const fs::path&)> levelWith(const std::string& placed,
                                               std::optional<std::pair<int, int>> heart = {}) {
    // The order of the edits matters: the old sheep and hazards go first, because the same pattern
    // run after the insertion would remove the placed ones too.
    return [placed, heart](const fs::path& d) {
        replaceIn(d / "stage.svg",
                  std::regex(R"(  <use href="#(Sheep|Wolf|Cloud|Spikey|Mine|Trap|Bomb)_"[^\n]*\n)"),
                  "");
        // The new elements go in front of the hero in the order given, and the hero's own text is
        // restored by `$1`.
        replaceIn(d / "stage.svg", std::regex(R"((  <use href="#Hound_" data-name="hero"))"),
                  placed + "$1");
        // Without a place the heart stays where level 1 has it. The pattern needs x and y straight
        // after the name.
        if (heart)
            replaceIn(d / "stage.svg", std::regex(R"(data-name="heart" x="[^"]*" y="[^"]*")"),
                      "data-name=\"heart\" x=\"" + std::to_string(heart->first) + "\" y=\"" +
                          std::to_string(heart->second) + "\"");
        // Old hazard bindings are removed so that the block added next does not repeat a key.
        // Sheep_ is absent from this pattern, unlike the stage's, so level 1's binding of it
        // stays; Cloud_ is removed and not bound again.
        replaceIn(d / "package.json",
                  std::regex(R"(\s*"(Wolf|Cloud|Spikey|Mine|Trap|Bomb)_": \{[^}]*\},?)"), "");
        replaceIn(d / "package.json", std::regex(R"("classes": \{)"),
                  R"("classes": {
    "Bomb_": {"class": "Bomb_", "form": "blast_area"},
    "Mine_": {"class": "Mine_"},
    "Spikey_": {"class": "Spikey_"},
    "Trap_": {"class": "Trap_", "form": "standard"},
    "Wolf_": {"class": "Wolf_", "form": "standard"},)");
    };
}

// Ends in a line break so that several results can be joined with `+` into one `placed` text.
std::string use(const char* symbol, int x, int y) {
    return "  <use href=\"#" + std::string(symbol) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\"/>\n";
}

// Level 1's map corner on the stage, so a stage place can be told in map units.
std::pair<int, int> mapCorner() {
    // Read from the shipped package, not the copy; the edits of `levelWith` leave the barrier
    // alone, so both have the same corner.
    const std::string stage =
        readFile(fs::path(WH_SOURCE_DIR) / "ressources" / "level_1" / "stage.svg");
    // The match refers into `stage`, which must therefore stay a named string until both numbers
    // are read.
    std::smatch m;
    // The `re` delimiter is needed because the pattern itself contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    std::regex_search(stage, m, std::regex(R"re(data-name="barrier" x="(-?\d+)" y="(-?\d+)")re"));
    return {std::stoi(m[1]), std::stoi(m[2])};
}

// With a corner at (-100, -50), for instance, the stage place (228, 25) would read "(map 328,
// 75)".
std::string mapped(int x, int y) {
    const auto [cx, cy] = mapCorner();
    return "(map " + std::to_string(x - cx) + ", " + std::to_string(y - cy) + ")";
}

// Keeps only the messages of the display rule, in their order, so that other complaints about the
// altered level cannot disturb the exact comparison below.
std::vector<std::string> displayErrors(const std::function<void(const fs::path&)>& edit) {
    std::vector<std::string> found;
    for (const std::string& e : errorsOfCopy("level_1", edit))
        if (e.find(" starts under the ") != std::string::npos) found.push_back(e);
    return found;
}

TEST(LevelDisplayCheck, NamesWhatStartsUnderEachPanelOnEachScreen) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> edit;
        std::vector<std::string> expected;
    };
    const std::string w = "level_1: ";
    // The sheep at (240, 160) stands at the design screen's centre, clear of every panel, and
    // replaces the ones `levelWith` removed. Places beyond 0 to 480 lie off the design screen: at
    // 16:9 the height gives a factor of 720 / 320 = 2.25 and a width of about 569 units, so with
    // 240 kept in the middle the left edge is near -44, and a trap at -75 shows only on the wider
    // 2.2:1 screen. Numbers in names count per kind in stage order, hence Spikey_2.
    const std::vector<Case> cases = {
        {"a sheep under the clock on every screen",
         levelWith(use("Sheep_", 228, 25)),
         {w + "the sheep Sheep_1 " + mapped(228, 25) +
          " starts under the clock at 480 × 320, 4:3 (427 × 320), 16:9 (1280 × 720), 2.2:1 "
          "(704 × 320)"}},
        {"a trap off the design screen, under the heart of the widest",
         levelWith(use("Sheep_", 240, 160) + use("Trap_", -75, 25)),
         {w + "the trap Trap_1 " + mapped(-75, 25) +
          " starts under the heart at 2.2:1 (704 × 320)"}},
        {"a bomb under the gear of the tallest screen only",
         levelWith(use("Sheep_", 240, 160) + use("Bomb_", 390, 30)),
         {w + "the bomb Bomb_1 " + mapped(390, 30) + " starts under the gear at 4:3 (427 × 320)"}},
        {"a mine under the action button at 16:9 only",
         levelWith(use("Sheep_", 240, 160) + use("Mine_", 490, 280)),
         {w + "the mine Mine_1 " + mapped(490, 280) +
          " starts under the action button at 16:9 (1280 × 720)"}},
        {"the second of two creatures under the steering pad",
         levelWith(use("Sheep_", 240, 160) + use("Spikey_", 300, 200) + use("Spikey_", 50, 250)),
         {w + "the spiky creature Spikey_2 " + mapped(50, 250) +
          " starts under the steering pad at 480 × 320, 16:9 (1280 × 720)"}},
        {"the spare heart under the action button",
         levelWith(use("Sheep_", 240, 160), {{430, 280}}),
         {w + "the spare heart " + mapped(430, 280) +
          " starts under the action button at 480 × 320, 4:3 (427 × 320)"}},
        {"everything clear of the display",
         levelWith(use("Sheep_", 240, 160) + use("Trap_", 120, 100) + use("Bomb_", 360, 110) +
                   use("Wolf_", 330, 230)),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares whole lists, so a screen too many or too few in a message fails, as does any
        // further display error; the clear case expects none.
        EXPECT_EQ(displayErrors(c.edit), c.expected);
    }
}

}  // namespace
}  // namespace wh::test
