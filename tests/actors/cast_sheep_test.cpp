/*
 * Checks what a sheep does when it is released and when it touches the dog, in its static and its
 * two wandering forms. The fixture puts a pen and a dog on one screen and hands both to a
 * recording host. A test places a sheep, moves the dog, calls hit_release or hit_hero directly,
 * then compares the sheep's fields with the host's record of calls. A released wandering sheep
 * lands where the dog stands, and whether that is in the pen decides if it is collected or walks
 * on.
 */
#include <gtest/gtest.h>

#include "actors/hound.h"
#include "actors/sheep.h"
#include "runtime/device/clock.h"
#include "tests/actors/actor_helpers.h"
#include "tests/support/recording_host.h"

namespace wh::test {
namespace {

// A field with a pen from (100, 100) to (200, 200) and the dog on it.
struct SheepField : ::testing::Test {
    // The screen owns the sheep, so the reference stays good for the whole test. Host, random
    // source and frames are all in place before init() runs.
    Sheep_& place(const char* form) {
        auto made = std::make_unique<Sheep_>(chooseForm("Sheep_", Sheep_::forms(), form));
        made->attach(&host, &random);
        Sheep_& s = *screen.addChild(std::move(made));
        addFrames(s, s.IDL, 2);
        s.init();
        return s;
    }
    void SetUp() override {
        pen = screen.addChild(filledRect("goal", 100, 100, 100, 100));
        dog = screen.addChild(
            std::make_unique<Hound_>(chooseForm("Hound_", Hound_::forms(), "level")));
        host.dog = dog;
        host.pen = pen;
    }
    Container screen;
    Shape* pen = nullptr;
    Hound_* dog = nullptr;
    RecordingHost host;
    ScriptedRandom random{{}, 0.3};
};

TEST_F(SheepField, StaticFormNeverMoves) {
    Sheep_& s = place("static");
    EXPECT_EQ(s.mob, 0);
    EXPECT_EQ(s.playhead, 0);
    host.glued = &s;
    s.hit_release();  // no drop of its own: the level drops it
    EXPECT_EQ(host.glued, &s);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(SheepField, DropInsideThePenChimesAndCollects) {
    for (const char* form : {"wandering", "wandering_steady"}) {
        SCOPED_TRACE(form);
        // Cleared before place(), not after: the exact list below therefore also shows that
        // setting up a sheep records no call.
        host.calls.clear();
        Sheep_& s = place(form);
        host.glued = &s;
        dog->x = 150;
        dog->y = 120;
        s.hit_release();
        EXPECT_EQ(s.x, 150);
        EXPECT_EQ(s.y, 120);
        EXPECT_EQ(host.calls,
                  (std::vector<std::string>{"setGlued none", "sound magicchime", "Sheep_Collect"}));
        EXPECT_EQ(host.glued, nullptr);
    }
}

TEST_F(SheepField, DropOutsideThePenWandersOn) {
    Sheep_& homeForm = place("wandering");
    Sheep_& steady = place("wandering_steady");
    dog->x = 20;
    dog->y = 30;
    // Both sheep start from the same upward step, facing left and unmirrored, so a changed field
    // can only come from the release.
    for (Sheep_* s : {&homeForm, &steady}) {
        s->xstp = 0;
        s->ystp = -1;
        s->qstp = Facing::L;
        s->scaleX = 1;
    }
    ScriptedRandom late({}, 0.99);  // picks the last step of the shuffled list
    homeForm.attach(&host, &late);
    homeForm.hit_release();
    steady.hit_release();
    const DirectionStep last = homeForm.direct.back();
    EXPECT_EQ(homeForm.xstp, last.x);
    EXPECT_EQ(homeForm.ystp, last.y);
    EXPECT_EQ(homeForm.qstp, last.q);
    EXPECT_EQ(homeForm.scaleX, last.q == Facing::R ? -1 : 1);
    EXPECT_EQ(steady.xstp, 0);
    EXPECT_EQ(steady.ystp, -1);
    EXPECT_EQ(steady.x, 20);
    EXPECT_EQ(steady.y, 30);
    EXPECT_TRUE(host.collected.empty());
}

TEST_F(SheepField, TouchingTheDogChangesNothing) {
    Sheep_& s = place("wandering");
    const int before = s.xstp;
    // An odd number of touches: a nonzero step reversed by each touch would end up reversed, not
    // back where it began.
    for (int i = 0; i < 5; ++i) s.hit_hero();
    EXPECT_EQ(s.xstp, before);
    EXPECT_TRUE(host.calls.empty());

    // Every form, carried or not: not its step, place, facing, animation or immunity.
    for (const char* form : {"static", "wandering", "wandering_steady"}) {
        for (bool carried : {false, true}) {
            SCOPED_TRACE(std::string(form) + (carried ? " carried" : ""));
            Sheep_& sheep = place(form);
            sheep.x = 150;  // in the pen, where a drop would pen it
            sheep.y = 150;
            dog->x = 150;
            dog->y = 150;
            host.glued = carried ? &sheep : nullptr;
            // Drops what the set-up and earlier rounds recorded; host.collected is not cleared, so
            // it has to stay empty through all six rounds.
            host.calls.clear();
            const auto state = [](const Sheep_& a) {
                return std::make_tuple(a.x, a.y, a.xstp, a.ystp, a.qstp, a.scaleX, a.current,
                                       a.playhead, a.player, a.busy, a.zstp, a.visual, a.visible);
            };
            const auto was = state(sheep);
            for (int i = 0; i < 5; ++i) sheep.hit_hero();
            EXPECT_EQ(state(sheep), was);
            EXPECT_EQ(host.glued, carried ? &sheep : nullptr);
            EXPECT_TRUE(host.calls.empty());
            EXPECT_TRUE(host.collected.empty());
        }
    }
}

}  // namespace
}  // namespace wh::test
