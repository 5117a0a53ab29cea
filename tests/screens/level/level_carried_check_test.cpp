// The package checker judges what a level places, not what its package only carries: levels 10,
// 18 and 30 bind a hazard class they never place (a storm cloud, a bomb, a storm cloud), which
// is legal; placing one of them is an error naming the level and the rule.

#include <gtest/gtest.h>

#include <regex>

#include "tests/screens/level/package_check_fixture.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

TEST(LevelCarriedCheck, ACarriedClassIsLegalAndPlacingItIsNamed) {
    struct Case {
        const char* package;
        const char* symbol;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"level_10", "Cloud_", "a storm cloud (Cloud_) is placed, but level 10 may place only"},
        {"level_18", "Bomb_", "a bomb (Bomb_) is placed, but level 18 may place only"},
        {"level_30", "Cloud_", "a storm cloud (Cloud_) is placed, but level 30 may place only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        EXPECT_EQ(errorsOfCopy(c.package, [](const fs::path&) {}), std::vector<std::string>{});
        const std::string symbol = c.symbol;
        const std::vector<std::string> errors = errorsOfCopy(c.package, [&](const fs::path& d) {
            replaceIn(d / "stage.svg", std::regex(R"(  <use href="#Hound_")"),
                      "  <use href=\"#" + symbol + "\" x=\"100\" y=\"100\"/>\n" +
                          "  <use href=\"#Hound_\"");
        });
        bool named = false;
        for (const auto& e : errors) {
            named = named || (e.starts_with(std::string(c.package) + ": stage.svg:") &&
                              e.find(c.expected) != std::string::npos);
        }
        EXPECT_TRUE(named) << ::testing::PrintToString(errors);
    }
}

}  // namespace
}  // namespace wh::test
