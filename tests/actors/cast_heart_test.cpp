/*
 * Checks the heart by calling its touch and release handlers directly and comparing its fields
 * with the calls logged by the host double. One test compares speeds only; the other carries a
 * single heart through both handlers, so its second half depends on the state left by the first.
 */
#include <gtest/gtest.h>

#include "actors/heart.h"
#include "actors/hound.h"
#include "runtime/device/clock.h"
#include "tests/actors/actor_helpers.h"
#include "tests/support/recording_host.h"

namespace wh::test {
namespace {

TEST(Heart, RunsFasterThanTheDog) {
    Heart_ heart(chooseForm("Heart_", Heart_::forms(), ""));
    EXPECT_EQ(heart.mob, 6);
    EXPECT_EQ(heart.busy, 0);
    for (const char* form : {"level", "slow"}) {
        EXPECT_GT(heart.mob, Hound_(chooseForm("Hound_", Hound_::forms(), form)).mob) << form;
    }
}

TEST(Heart, CatchThenReleaseLeavesItHeldAndReady) {
    Heart_ heart(chooseForm("Heart_", Heart_::forms(), ""));
    RecordingHost host;
    ScriptedRandom random;
    heart.attach(&host, &random);
    addFrames(heart, heart.IDL, 2);
    addFrames(heart, heart.WIN, 3);
    heart.init();

    heart.hit_hero();
    EXPECT_EQ(heart.busy, 64);
    EXPECT_EQ(heart.player, PlayMode::pA);
    EXPECT_EQ(heart.zstp, &heart.WIN);
    EXPECT_EQ(heart.current, 1);
    EXPECT_EQ(heart.playhead, 1);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"sound blip", "Heart_Win", "remove reg_mobile"}));

    // The log is emptied so that the calls made by the release are compared alone; the blip and
    // `Heart_Win` belong to the catch and must not come again.
    host.calls.clear();
    heart.hit_release();
    EXPECT_EQ(heart.busy, 0);
    EXPECT_FALSE(heart.visible);
    EXPECT_EQ(heart.player, PlayMode::rR);
    EXPECT_EQ(heart.zstp, &heart.IDL);
    EXPECT_EQ(heart.current, 1);
    EXPECT_EQ(heart.playhead, 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"remove reg_", "remove reg_dynamic"}));
}

}  // namespace
}  // namespace wh::test
