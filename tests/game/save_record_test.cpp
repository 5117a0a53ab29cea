// The save record's defaults, the device geometry and control-mode rules, the JSON form and its
// checks, and the level-number text.

#include "game/save_record.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/package_paths.h"

namespace wh {
namespace {

// Sets size and processor and leaves the other facts at their defaults. A test that needs
// screenIsWindow, touch or tilt facts sets them on the result itself.
DeviceFacts screen(int w, int h, std::string cpu) {
    DeviceFacts d;
    d.screenWidth = w;
    d.screenHeight = h;
    d.cpuArchitecture = std::move(cpu);
    return d;
}

// The factor comes from the landscape height over the design height of 320, and the width has no
// say in it. 480x800 turns to 800x480 and gives 480 / 320 = 1.5, though 800 / 480 would be about
// 1.67.
TEST(Geometry, DevicesGiveLandscapeSizeAndFactor) {
    struct Case {
        int w, h;
        const char* cpu;
        int screenW, screenH;
        double scales;
    };
    // The square row tells the two sides apart: 600 / 320 = 1.875 by height, where the width would
    // give 600 / 480 = 1.25. In the 5120x2880 row the height alone would give 9, so both sides and
    // the factor have to be cut to the limit together.
    const Case cases[] = {
        {480, 800, "ARMv7", 800, 480, 1.5},  // portrait report is turned to landscape
        {960, 640, "ARM64", 960, 640, 2.0},  // already landscape
        {640, 960, "ARM", 960, 640, 2.0},
        {600, 600, "ARMv7", 600, 600, 1.875},   // a square stays as it is
        {1920, 1080, "x86_64", 480, 320, 1.0},  // no "ARM": design size whatever the screen
        {480, 800, "arm64", 480, 320, 1.0},     // the test is case-sensitive
        {480, 800, "aarch64", 480, 320, 1.0},
        {320, 480, "ARMv6", 480, 320, 1.0},
        // Larger than the game draws: the largest screen, factor 8, so the record it writes is
        // one the next start accepts.
        {5120, 2880, "ARM", 4096, 2560, 8.0},
        {8192, 8192, "ARM", 4096, 2560, 8.0},
        {4096, 2560, "ARM", 4096, 2560, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.cpu);
        const ScreenGeometry g = measureGeometry(screen(c.w, c.h, c.cpu));
        EXPECT_EQ(g.screenW, c.screenW);
        EXPECT_EQ(g.screenH, c.screenH);
        EXPECT_DOUBLE_EQ(g.scales, c.scales);
        // The processor text is kept exactly as reported, also in the rows where it leads to the
        // design size.
        EXPECT_EQ(g.cpu, c.cpu);
        // The stage stays in design units on every device, with its centre at half of 480 and 320.
        // Screen size and factor are the values that vary.
        EXPECT_EQ(g.stageW, 480);
        EXPECT_EQ(g.stageH, 320);
        EXPECT_DOUBLE_EQ(g.centerX, 240);
        EXPECT_DOUBLE_EQ(g.centerY, 160);
    }
    // A desktop whose screen is the game's window: its size counts whatever the processor.
    DeviceFacts window = screen(1440, 960, "x86_64");
    // The flag has to be set for the size to count here: the x86_64 row above, without it, falls
    // back to 480x320. With it, 960 / 320 gives 3.
    window.screenIsWindow = true;
    const ScreenGeometry g = measureGeometry(window);
    EXPECT_EQ(g.screenW, 1440);
    EXPECT_EQ(g.screenH, 960);
    EXPECT_DOUBLE_EQ(g.scales, 3.0);
}

// Touch is tried first and needs a touch screen, delivered touch events and at least two points.
// Gyro comes next and needs a touch screen and a tilt sensor. Keys take what is left. Swapping the
// first two rules would turn the second row, which meets both, from touch to gyro.
TEST(ControlMode, FirstMatchingRuleWins) {
    struct Case {
        const char* touchscreen;
        bool touchEvents;
        int points;
        bool accel;
        const char* control;
        bool touchPoints;
    };
    const Case cases[] = {
        {"finger", true, 5, false, "touch", true},
        {"finger", true, 2, true, "touch", true},
        {"stylus", true, 2, false, "touch", true},
        {"finger", true, 1, true, "gyro", false},   // single touch with a tilt sensor
        {"finger", false, 5, true, "gyro", false},  // no touch events delivered
        {"finger", true, 1, false, "keys", false},  // single touch, no tilt sensor
        {"none", true, 5, true, "keys", false},     // no touch screen, whatever else
        {"none", false, 0, false, "keys", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.touchscreen) + " events=" + std::to_string(c.touchEvents) +
                     " points=" + std::to_string(c.points) + " accel=" + std::to_string(c.accel));
        // Built anew for each row, so no fact carries over from the row before.
        DeviceFacts d;
        d.touchscreenType = c.touchscreen;
        d.supportsTouchEvents = c.touchEvents;
        d.maxTouchPoints = c.points;
        d.accelerometer = c.accel;
        const ControlChoice choice = chooseControl(d);
        EXPECT_EQ(text(choice.control), c.control);
        EXPECT_EQ(choice.touchPoints, c.touchPoints);
    }
}

TEST(SaveRecordDefaults, HoldTheStartingProgress) {
    const SaveRecord r = buildDefaultRecord(screen(480, 800, "ARMv7"));
    EXPECT_EQ(r.vers, 1u);
    EXPECT_EQ(r.avail, 1);
    EXPECT_EQ(r.levels, 62);
    EXPECT_TRUE(r.trivia.empty());
    // The total starts at 1, while the score of each level below starts at 0.
    EXPECT_EQ(r.score, 1);
    EXPECT_TRUE(r.music);
    for (int n = 1; n <= 62; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(r.levelRecord(n)->score, 0);
        // Level 1 alone starts with its trivia flag set, in step with avail being 1.
        EXPECT_EQ(r.levelRecord(n)->trivia, n == 1);
    }
    // One clock per level, in level order: the entry at n - 1 belongs to level n. The loop below
    // reads exactly 62 entries, so a shorter table would be read past its end.
    const int expectedClocks[] = {6000, 1900, 1800, 1900, 3000, 3200, 2900, 3000, 3100, 3500, 3000,
                                  3500, 5800, 3700, 5900, 5600, 4900, 4600, 4300, 6200, 6100, 5000,
                                  5000, 3800, 3600, 5100, 4900, 5600, 5500, 6300, 6200, 8300, 4300,
                                  5600, 4300, 4800, 6400, 5500, 7700, 6200, 7900, 8700, 8500, 8200,
                                  9300, 8400, 7300, 6600, 8200, 8600, 6400, 8900, 8700, 9300, 7000,
                                  6700, 8200, 8400, 6000, 7000, 6000, 6000};
    for (int n = 1; n <= 62; ++n) EXPECT_EQ(r.levelRecord(n)->clock, expectedClocks[n - 1]) << n;
    EXPECT_EQ(r.screenW, 800);
    EXPECT_EQ(r.screenH, 480);
    EXPECT_DOUBLE_EQ(r.scales, 1.5);
    // These four are optional and stay unset in a default record. completeRecord fills in control
    // and platform, as the next test checks.
    EXPECT_FALSE(r.control);
    EXPECT_FALSE(r.platform);
    EXPECT_FALSE(r.uid);
    EXPECT_FALSE(r.view);
}

// Touch events and the number of points are left at their defaults, which do not meet the touch
// rule, so the tilt sensor decides and the mode is gyro.
TEST(SaveRecordDefaults, CompletingSetsControlAndPlatform) {
    DeviceFacts d;
    d.touchscreenType = "finger";
    d.accelerometer = true;
    SaveRecord r = buildDefaultRecord(d);
    completeRecord(r, d, "mobile");
    EXPECT_EQ(r.control, ControlMode::gyro);
    EXPECT_EQ(r.platform, "mobile");
}

TEST(SaveRecordLookup, FindsEntriesOnlyByExactKey) {
    SaveRecord r = buildDefaultRecord({});
    // Compares pointers, not contents: both lookups must lead to the same entry inside the record,
    // so a change made through one is seen through the other.
    EXPECT_EQ(r.find("level_1"), r.levelRecord(1));
    EXPECT_EQ(r.find("level_62"), r.levelRecord(62));
    // Near misses: the numbers just outside 1 to 62, a leading zero, no number, a trailing space,
    // another prefix and the empty key. Each gives null, so a caller has to check before using the
    // result.
    for (const char* key : {"level_0", "level_63", "level_07", "level_", "level_7 ", "lvl_7", ""}) {
        EXPECT_EQ(r.find(key), nullptr) << key;
    }
}

// The whole text must be the number in its one plain spelling. Signs, spaces, leading zeros,
// fractions and exponents give no value, and so does 100000000000, which does not fit a 32-bit int
// and must not wrap round to some level.
TEST(LevelNumber, StrictTextOneToSixtyTwo) {
    struct Case {
        const char* text;
        std::optional<int> n;
    };
    const Case cases[] = {
        {"1", 1},   {"7", 7},    {"12", 12},           {"62", 62},
        {"0", {}},  {"63", {}},  {"99", {}},           {"07", {}},
        {"", {}},   {"-3", {}},  {"+3", {}},           {" 3", {}},
        {"3 ", {}}, {"3.0", {}}, {"100000000000", {}}, {"1e1", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseLevelNumber(c.text), c.n) << '"' << c.text << '"';
}

// The path is matched from its first character to its last, so a leading slash, a suffix or
// further path parts give no level. The folder is spelled "ressources"; the spelling with one s is
// refused. levelPath is the inverse, as the round trip with 62 shows.
TEST(LevelNumber, FromPackagePath) {
    EXPECT_EQ(levelFromPath("ressources/level_7"), 7);
    EXPECT_EQ(levelFromPath("ressources/level_12"), 12);
    EXPECT_EQ(levelFromPath(levelPath(62)), 62);
    for (const char* path : {"ressources/level_63", "ressources/level_0", "ressources/level_7.pkg",
                             "level_7", "ressources/home", "ressources/level_7/../../etc",
                             "/ressources/level_7", "resources/level_7", "ressources/level_"}) {
        EXPECT_FALSE(levelFromPath(path)) << path;
    }
    EXPECT_EQ(levelPath(7), "ressources/level_7");
}

// The sum has to be limited before it is formed, since overflow of a signed int is undefined in
// C++. With top - 5 and 100 there is room for 5 more, so the result is top.
TEST(Score, GrowsByTheTimeEarnedAndStopsAtTheLargestWholeNumber) {
    constexpr int top = std::numeric_limits<int>::max();
    EXPECT_EQ(addToScore(1, 1356), 1357);
    EXPECT_EQ(addToScore(top - 5, 100), top);  // a record read from a file may already be huge
    EXPECT_EQ(addToScore(top, top), top);
    EXPECT_EQ(addToScore(40, 0), 40);
}

TEST(SaveRecordJson, RoundTripKeepsEveryFieldAndUnknownOnes) {
    SaveRecord r = buildDefaultRecord(screen(960, 640, "ARM"));
    completeRecord(r, {}, "mobile");
    r.avail = 9;
    // Out of order on purpose, to show that the list is not sorted. 0 and 87 are both accepted,
    // while the damage test below refuses 88.
    r.trivia = {5, 0, 87};
    r.score = 12345;
    r.music = false;
    r.levelRecord(8)->score = 777;
    r.levelRecord(8)->trivia = true;
    r.levelRecord(8)->clock = 2412;
    r.uid = "1234567,";
    r.view = ViewRect{-40, 12.5, 510, 360};

    // The extra fields are put into the JSON, one at the top and one inside a level entry, because
    // the record has no members for them. They can reach the second toJson only if fromJson
    // carries them along at both depths.
    auto json = toJson(r);
    json["futureField"] = {{"a", 1}};
    json["level_3"]["stars"] = 2;

    std::string fault;
    // Goes through text, as a saved file does, so number formatting and parsing are covered too.
    auto back = fromJson(nlohmann::ordered_json::parse(json.dump()), fault);
    ASSERT_TRUE(back) << fault;
    EXPECT_EQ(back->avail, 9);
    EXPECT_EQ(back->trivia, (std::vector<int>{5, 0, 87}));
    EXPECT_EQ(back->score, 12345);
    EXPECT_FALSE(back->music);
    EXPECT_EQ(back->levelRecord(8)->score, 777);
    EXPECT_TRUE(back->levelRecord(8)->trivia);
    EXPECT_EQ(back->levelRecord(8)->clock, 2412);
    EXPECT_EQ(back->screenW, 960);
    EXPECT_EQ(back->screenH, 640);
    EXPECT_EQ(back->cpu, "ARM");
    EXPECT_DOUBLE_EQ(back->scales, 2.0);
    EXPECT_EQ(back->control, ControlMode::keys);
    EXPECT_EQ(back->platform, "mobile");
    EXPECT_EQ(back->uid, "1234567,");
    ASSERT_TRUE(back->view);
    EXPECT_DOUBLE_EQ(back->view->y, 12.5);
    EXPECT_DOUBLE_EQ(back->view->width, 510);
    // Unknown fields go back to the file with the next write.
    const auto again = toJson(*back);
    EXPECT_EQ(again["futureField"]["a"], 1);
    EXPECT_EQ(again["level_3"]["stars"], 2);
    // The known fields come in build order.
    auto it = again.begin();
    EXPECT_EQ(it.key(), "vers");
    EXPECT_EQ((++it).key(), "avail");
}

// Each case damages a copy of one good record. fromJson must refuse it and give a fault text that
// contains the field's name, with the level in front for a field of a level entry, such as
// "level_5.clock".
TEST(SaveRecordJson, RejectsDamagedRecordsNamingTheField) {
    using Json = nlohmann::ordered_json;
    const Json good = toJson(buildDefaultRecord({}));
    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"avail 0", [](Json& j) { j["avail"] = 0; }, "avail"},
        {"avail 99", [](Json& j) { j["avail"] = 99; }, "avail"},
        {"avail as text", [](Json& j) { j["avail"] = "3"; }, "avail"},
        {"avail fractional", [](Json& j) { j["avail"] = 2.5; }, "avail"},
        {"missing level entry", [](Json& j) { j.erase("level_40"); }, "level_40"},
        {"level entry not a record", [](Json& j) { j["level_2"] = 5; }, "level_2"},
        {"clock 0", [](Json& j) { j["level_5"]["clock"] = 0; }, "level_5.clock"},
        {"clock negative", [](Json& j) { j["level_5"]["clock"] = -100; }, "level_5.clock"},
        {"level trivia as number", [](Json& j) { j["level_9"]["trivia"] = 1; }, "level_9.trivia"},
        {"level score missing", [](Json& j) { j["level_9"].erase("score"); }, "level_9.score"},
        {"levels 61", [](Json& j) { j["levels"] = 61; }, "levels"},
        {"music as text", [](Json& j) { j["music"] = "true"; }, "music"},
        {"score negative", [](Json& j) { j["score"] = -1; }, "score"},
        {"score too big", [](Json& j) { j["score"] = 1e12; }, "score"},
        {"trivia not a list", [](Json& j) { j["trivia"] = 3; }, "trivia"},
        {"trivia out of bank",
         [](Json& j) {
             j["trivia"] = {1, 88};
         },
         "trivia"},
        {"trivia twice",
         [](Json& j) {
             // 4 is a valid entry by itself; its second appearance is what makes the list invalid.
             j["trivia"] = {4, 4};
         },
         "trivia"},
        {"trivia text", [](Json& j) { j["trivia"] = {"4"}; }, "trivia"},
        {"scales 0", [](Json& j) { j["scales"] = 0; }, "scales"},
        {"scales text", [](Json& j) { j["scales"] = "1.5"; }, "scales"},
        {"screenW missing", [](Json& j) { j.erase("screenW"); }, "screenW"},
        {"screenH 0", [](Json& j) { j["screenH"] = 0; }, "screenH"},
        // Sizes and factors no screen has: the screens would build bitmaps of that size.
        {"screenW beyond any screen", [](Json& j) { j["screenW"] = 2147483647; }, "screenW"},
        {"screenH beyond any screen", [](Json& j) { j["screenH"] = 20000; }, "screenH"},
        {"stageW beyond any screen", [](Json& j) { j["stageW"] = 2147483647; }, "stageW"},
        {"scales beyond any screen", [](Json& j) { j["scales"] = 1e300; }, "scales"},
        // Beyond the largest screen the game draws (4096 x 2560, factor 8): the map bitmap of
        // such a record is too large to make, at every start.
        {"the record a 8192x8192 device profile stored",
         [](Json& j) {
             // These are the values an unlimited measurement would give: 8192 / 320 = 25.6. All
             // three are beyond their limits, and the fault has to name screenW.
             j["screenW"] = 8192;
             j["screenH"] = 8192;
             j["scales"] = 25.6;
         },
         "screenW"},
        {"screenH 5440 at factor 17",
         [](Json& j) {
             j["screenH"] = 5440;
             j["scales"] = 17;
         },
         "screenH"},
        {"scales above 8 on an ordinary screen", [](Json& j) { j["scales"] = 8.5; }, "scales"},
        {"centerX far off", [](Json& j) { j["centerX"] = 1e308; }, "centerX"},
        {"centerY far off", [](Json& j) { j["centerY"] = -1e12; }, "centerY"},
        {"cpu number", [](Json& j) { j["cpu"] = 7; }, "cpu"},
        {"vers text", [](Json& j) { j["vers"] = "1"; }, "vers"},
        {"control number", [](Json& j) { j["control"] = 1; }, "control"},
        {"uid number", [](Json& j) { j["uid"] = 1234; }, "uid"},
        {"view not a rectangle",
         [](Json& j) {
             // Four plain numbers make a JSON array, whereas the name and value pairs in the next
             // case make an object. That one gets past the shape check and fails on its width.
             j["view"] = {1, 2, 3, 4};
         },
         "view"},
        {"view width text",
         [](Json& j) {
             j["view"] = {{"x", 0}, {"y", 0}, {"width", "a"}, {"height", 1}};
         },
         "view.width"},
        {"not an object",
         [](Json& j) {
             j = Json::array({1, 2});
         },
         "record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that the damage does not add up.
        Json j = good;
        c.damage(j);
        std::string fault;
        EXPECT_FALSE(fromJson(j, fault));
        EXPECT_NE(fault.find(c.field), std::string::npos) << fault;
    }
    std::string fault;
    // The undamaged record must pass, or the refusals above would prove nothing about the damage.
    EXPECT_TRUE(fromJson(good, fault)) << fault;
    // The limits themselves are allowed: 4096, 2560 and 8 pass together, while a factor of 8.5 was
    // refused above.
    Json largest = good;
    largest["screenW"] = 4096;
    largest["screenH"] = 2560;
    largest["scales"] = 8;
    EXPECT_TRUE(fromJson(largest, fault)) << fault;
}

}  // namespace
}  // namespace wh
