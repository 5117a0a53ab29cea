// The bomb from its touch to its spent state, in both forms, stepped as a level steps it.

#include "actors/bomb.h"

#include <gtest/gtest.h>

#include "actors/sheep.h"
#include "scene/animation_step.h"
#include "tests/actors/hazard_fakes.h"

namespace wh::test {
namespace {

struct BombField {
    HazardHost host;
    ScriptedRandom random{{}, 0.3};
    std::unique_ptr<Bomb_> bomb;

    explicit BombField(const char* form, int idleFrames = 4) {
        bomb = std::make_unique<Bomb_>(chooseForm("Bomb_", Bomb_::forms(), form));
        bomb->create();
        bomb->attach(&host, &random);
        addFrames(*bomb, bomb->IDL, idleFrames);
        addFrames(*bomb, bomb->DIE, 4);
        giveArea(*bomb, "barrier", 10);
        giveArea(*bomb, "barrier2", 40);
        bomb->init();
        host.list(*bomb);
    }
    // Level frames while the bomb is contact-tested: its step, then the removals.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (HazardHost::has(host.dynamic, bomb.get())) stepAnimation(*bomb);
            host.endFrame();
        }
    }
};

TEST(Bomb, TouchFuseBlastAndSpentInBothForms) {
    struct Case {
        const char* form;
        const char* area;
    };
    for (Case c : {Case{"blast_area", "barrier2"}, Case{"contact_area", "barrier"}}) {
        SCOPED_TRACE(c.form);
        BombField f(c.form);
        Bomb_& b = *f.bomb;
        // At rest: still on its first idle frame.
        EXPECT_EQ(b.STATE, ActorState::IDL);
        EXPECT_EQ(b.player, PlayMode::pR);
        EXPECT_EQ(b.playhead, 0);
        EXPECT_EQ(shownIndex(b.IDL), 0);
        EXPECT_EQ(b.blastArea()->name, c.area);

        // The touch lights it and costs nothing; a carried sheep stays carried.
        Sheep_ sheep(chooseForm("Sheep_", Sheep_::forms(), "wandering"));
        f.host.glued = &sheep;
        b.hit_hero();
        EXPECT_EQ(f.host.calls, std::vector<std::string>{"sound fuse"});
        EXPECT_EQ(f.host.glued, &sheep);
        EXPECT_EQ(b.busy, 64);
        EXPECT_EQ(b.playhead, 1);

        // The fuse burns forward over its four frames and back: the blast comes at the 8th step.
        f.frames(7);
        EXPECT_EQ(b.STATE, ActorState::IDL);
        EXPECT_EQ(shownIndex(b.IDL), 0);
        f.host.calls.clear();
        f.frames(1);
        EXPECT_EQ(f.host.calls, (std::vector<std::string>{"sound explosion",
                                                          std::string("Bomb_Check ") + c.area}));
        EXPECT_EQ(b.STATE, ActorState::DIE);
        EXPECT_EQ(b.player, PlayMode::pA);
        EXPECT_EQ(b.zstp, &b.DIE);
        EXPECT_EQ(shownIndex(b.DIE), 1);

        // The blast plays once; then the bomb is spent on its last frame, never touched again.
        f.host.calls.clear();
        f.frames(2);
        EXPECT_TRUE(HazardHost::has(f.host.dynamic, &b));
        f.frames(1);
        EXPECT_EQ(f.host.calls, std::vector<std::string>{"remove reg_dynamic"});
        EXPECT_FALSE(HazardHost::has(f.host.dynamic, &b));
        EXPECT_TRUE(HazardHost::has(f.host.main, &b));
        EXPECT_EQ(b.playhead, 0);
        EXPECT_EQ(shownIndex(b.DIE), 3);
        f.frames(5);
        EXPECT_EQ(shownIndex(b.DIE), 3);
        EXPECT_EQ(f.host.calls, std::vector<std::string>{"remove reg_dynamic"});
    }
}

TEST(Bomb, ATouchWhileBurningRunsTheFuseForwardAgainAndOneDuringTheBlastOnlyHisses) {
    BombField f("blast_area", 6);
    Bomb_& b = *f.bomb;
    b.hit_hero();
    f.frames(8);  // forward to the last frame (6 steps) and two back
    ASSERT_EQ(b.playhead, -1);
    const int at = b.current;
    b.busy = 0;
    f.host.calls.clear();
    b.hit_hero();
    EXPECT_EQ(f.host.calls, std::vector<std::string>{"sound fuse"});
    EXPECT_EQ(b.playhead, 1);
    f.frames(1);
    EXPECT_EQ(b.current, at + 1);
    EXPECT_EQ(b.STATE, ActorState::IDL);

    f.frames(20);  // burnt down: blasting
    ASSERT_EQ(b.STATE, ActorState::DIE);
    const int blastAt = b.current;
    f.host.calls.clear();
    b.hit_hero();
    EXPECT_EQ(f.host.calls, std::vector<std::string>{"sound fuse"});
    EXPECT_EQ(b.STATE, ActorState::DIE);
    EXPECT_EQ(b.current, blastAt);
    EXPECT_EQ(b.zstp, &b.DIE);
}

TEST(Bomb, ABombWithoutTheBlastAreaItsFormNamesBlastsWithoutAJudgement) {
    Bomb_ b(chooseForm("Bomb_", Bomb_::forms(), "blast_area"));
    HazardHost host;
    ScriptedRandom random({}, 0.3);
    b.create();
    b.attach(&host, &random);
    giveArea(b, "barrier", 10);
    b.hit_release();
    EXPECT_EQ(host.calls, std::vector<std::string>{"sound explosion"});
    EXPECT_EQ(b.STATE, ActorState::DIE);
}

}  // namespace
}  // namespace wh::test
