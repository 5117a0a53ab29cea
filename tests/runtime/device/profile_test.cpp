/*
 * Checks how a short text such as "arm,1280x720,touch" becomes a profile and how that profile
 * replaces facts about the real device. The same size limit appears twice: a profile that asks for
 * a larger screen is an error, whereas a real screen that is larger is cut down. The last test
 * covers the machine names from which the architecture is derived.
 */
#include <gtest/gtest.h>

#include "runtime/device/device_profile.h"

namespace wh {
namespace {

// Spaces around a word and the case of its letters do not matter. Without a pointer word the
// result is Mouse, so unlike the other facts it has no "not given" state.
TEST(DeviceProfile, ParsesWordsInAnyOrder) {
    struct Case {
        const char* text;
        const char* arch;   // nullptr: not given
        int width, height;  // 0: not given
        DeviceProfile::Pointer pointer;
    };
    using P = DeviceProfile::Pointer;
    const Case cases[] = {
        {"arm,1280x720,touch", "ARM", 1280, 720, P::Touch},
        {"tilt, ARM64 ,800X480", "ARM64", 800, 480, P::Tilt},
        {"x86_64", "x86_64", 0, 0, P::Mouse},
        {"480x800", nullptr, 480, 800, P::Mouse},
        // The largest screen the game draws, either way round.
        {"arm,4096x2560", "ARM", 4096, 2560, P::Mouse},
        {"arm,2560x4096", "ARM", 2560, 4096, P::Mouse},
    };
    for (const auto& c : cases) {
        std::string error;
        auto p = parseDeviceProfile(c.text, error);
        ASSERT_TRUE(p) << c.text << ": " << error;
        // A missing fact and the table's null or 0 are both turned into the same default, so a
        // fact that should be absent but is present fails too.
        EXPECT_EQ(p->architecture.value_or(""), c.arch ? c.arch : "") << c.text;
        EXPECT_EQ(p->width.value_or(0), c.width) << c.text;
        EXPECT_EQ(p->height.value_or(0), c.height) << c.text;
        EXPECT_EQ(p->pointer, c.pointer) << c.text;
    }
}

// "Repeats" refers to the kind of fact and not to the word: "arm,x86" names two architectures, and
// the second is the one quoted. 2561x2561 fails either way round, because its shorter side is over
// 2560.
TEST(DeviceProfile, BadWordsAreErrorsQuotingThem) {
    struct Case {
        const char* text;
        const char* quoted;
    };
    const Case cases[] = {
        {"arm,phone", "\"phone\""},
        {"arm,,touch", "empty word"},
        {"0x720", "\"0x720\""},
        {"1280x", "\"1280x\""},
        {"99999x10", "\"99999x10\""},
        {"arm,x86", "\"x86\" repeats"},
        {"touch,tilt", "\"tilt\" repeats"},
        {"", "empty word"},
        {"1280x720x3", "\"1280x720x3\""},
        // A screen larger than the game can draw: its record would stop every start.
        {"arm,8192x8192", "\"8192x8192\" is larger than the largest screen the game draws"},
        {"4097x100", "\"4097x100\" is larger"},
        {"2561x2561", "\"2561x2561\" is larger"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseDeviceProfile(c.text, error)) << c.text;
        // Searches for a part of the message, so a row may give just the words that matter.
        EXPECT_NE(error.find(c.quoted), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(DeviceProfile, ReplacesOnlyTheFactsItGives) {
    DeviceFacts real;
    real.screenWidth = 1920;
    real.screenHeight = 1080;
    real.cpuArchitecture = "x86_64";
    std::string error;

    DeviceFacts touch = applyProfile(real, *parseDeviceProfile("arm,1280x720,touch", error));
    EXPECT_EQ(touch.cpuArchitecture, "ARM");
    EXPECT_EQ(touch.screenWidth, 1280);
    EXPECT_EQ(touch.screenHeight, 720);
    EXPECT_EQ(touch.touchscreenType, "finger");
    EXPECT_TRUE(touch.supportsTouchEvents);
    EXPECT_GT(touch.maxTouchPoints, 1);  // multi-touch, so the game picks touch control
    EXPECT_FALSE(touch.accelerometer);

    // Starts from the same facts as the touch case, which also shows that applying a profile
    // leaves its input unchanged: the width is 1920 again.
    DeviceFacts tilt = applyProfile(real, *parseDeviceProfile("tilt", error));
    EXPECT_EQ(tilt.cpuArchitecture, "x86_64");
    EXPECT_EQ(tilt.screenWidth, 1920);
    EXPECT_EQ(tilt.touchscreenType, "finger");
    EXPECT_EQ(tilt.maxTouchPoints, 1);  // single touch with an accelerometer: tilt control
    EXPECT_TRUE(tilt.accelerometer);
}

// The longer side may reach 4096 and the shorter 2560, and a square counts as wide. The
// proportions are not kept: 3000x2600 loses 40 rows and keeps its width.
TEST(LargestScreen, LargerScreensAreCutDownEachSideOnItsOwn) {
    struct Case {
        int w, h, wantW, wantH;
    };
    const Case cases[] = {
        {1920, 1080, 1920, 1080}, {4096, 2560, 4096, 2560}, {5120, 2880, 4096, 2560},
        {2880, 5120, 2560, 4096}, {8192, 8192, 4096, 2560}, {3000, 2000, 3000, 2000},
        {3000, 2600, 3000, 2560},
    };
    for (const auto& c : cases) {
        DeviceFacts facts;
        facts.screenWidth = c.w;
        facts.screenHeight = c.h;
        const DeviceFacts cut = withinLargestScreen(facts);
        EXPECT_EQ(cut.screenWidth, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(cut.screenHeight, c.wantH) << c.w << "x" << c.h;
        // The cut and the check have to agree on the limit, or a screen just cut down could still
        // be turned away.
        EXPECT_TRUE(screenSupported(cut.screenWidth, cut.screenHeight));
    }
}

// Several spellings share one name, and a machine that is not recognised, such as riscv64, keeps
// its own.
TEST(ArchitectureName, ArmMachinesGiveANameContainingArm) {
    struct Case {
        const char* machine;
        const char* name;
    };
    const Case cases[] = {
        {"aarch64", "ARM64"}, {"arm64", "ARM64"},   {"armv7l", "ARM"},
        {"armv6l", "ARM"},    {"x86_64", "x86_64"}, {"amd64", "x86_64"},
        {"i686", "x86"},      {"i386", "x86"},      {"riscv64", "riscv64"},
    };
    for (const auto& c : cases) EXPECT_EQ(architectureName(c.machine), c.name) << c.machine;
}

}  // namespace
}  // namespace wh
