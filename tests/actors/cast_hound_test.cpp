/*
 * Drives the dog through walking, hurt and death, and checks the registry and factory that make
 * the cast classes. Some tests call hit_release() directly to end a play, others reach the end
 * through stepAnimation(), so both the state changes and the number of steps they take are
 * covered. The recording host shows which sounds were asked for.
 */
#include <gtest/gtest.h>

#include "actors/cast_classes.h"
#include "actors/hound.h"
#include "runtime/content/class_registry.h"
#include "runtime/device/clock.h"
#include "scene/animation_step.h"
#include "tests/actors/actor_helpers.h"
#include "tests/support/recording_host.h"

namespace wh::test {
namespace {

struct DogFixture : ::testing::Test {
    // Frames are added before init() because it picks and shows a start frame from the idle set.
    // The hurt and death sets differ in length, so an index left over from one can lie outside the
    // other.
    void SetUp() override {
        addFrames(dog, dog.IDL, 6);
        addFrames(dog, dog.HRT, 3);
        addFrames(dog, dog.DIE, 2);
        dog.attach(&host, &random);
        dog.init();
    }
    Hound_ dog{chooseForm("Hound_", Hound_::forms(), "level")};
    RecordingHost host;
    ScriptedRandom random;
};

TEST(HoundForms, SpeedsByForm) {
    EXPECT_EQ(Hound_(chooseForm("Hound_", Hound_::forms(), "level")).mob, 5);
    EXPECT_EQ(Hound_(chooseForm("Hound_", Hound_::forms(), "slow")).mob, 4);
    // chooseForm() throws on an unknown form, whereas makeCastActor() returns null.
    EXPECT_THROW(chooseForm("Hound_", Hound_::forms(), "home"), FormError);
}

TEST_F(DogFixture, StartsIdle) {
    EXPECT_EQ(dog.STATE, ActorState::IDL);
    // Walking on its idle set, one of its frames shown, nothing of the hurt or death sets.
    EXPECT_EQ(dog.zstp, &dog.IDL);
    EXPECT_EQ(dog.player, PlayMode::rR);
    EXPECT_EQ(dog.playhead, 1);
    ASSERT_GE(dog.current, 0);
    ASSERT_LT(dog.current, 6);
    // shownIndex() gives -1 when no frame is visible and -2 when several are, so this also proves
    // that just one idle frame is shown.
    EXPECT_EQ(shownIndex(dog.IDL), dog.current);
    EXPECT_EQ(shownIndex(dog.HRT), -1);
    EXPECT_EQ(shownIndex(dog.DIE), -1);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(DogFixture, AHurtRestartedOnItsWayBackPlaysWholeAgain) {
    dog.hurt();
    for (int i = 0; i < 3; ++i) stepAnimation(dog);
    ASSERT_EQ(dog.playhead, -1);  // on its way back
    dog.hurt();
    EXPECT_EQ(dog.current, 1);
    EXPECT_EQ(dog.playhead, 1);
    // Back to walking after 2 * 3 - 1 steps from the restart.
    std::string states;
    // The state is noted after each step. Without the restart, IDL would come after two more
    // steps, since three of the five were already spent.
    for (int i = 0; i < 5; ++i) {
        stepAnimation(dog);
        states += std::string(text(dog.STATE)) + " ";
    }
    EXPECT_EQ(states, "HRT HRT HRT HRT IDL ");
}

TEST_F(DogFixture, DieStartsItsSetAtTheStartWhereverTheHurtWas) {
    dog.hurt();
    stepAnimation(dog);
    stepAnimation(dog);
    // Index 3 lies beyond the two death frames, so die() has to reset current rather than carry it
    // over.
    ASSERT_EQ(dog.current, 3);
    dog.die();
    EXPECT_EQ(dog.current, 1);
    EXPECT_EQ(dog.playhead, 1);
    stepAnimation(dog);
    EXPECT_EQ(shownIndex(dog.DIE), 1);
    EXPECT_EQ(shownIndex(dog.HRT), -1);
    stepAnimation(dog);  // the last frame reached: gone for good
    EXPECT_FALSE(dog.visible);
}

// Built without the fixture, which adds two death frames. With one frame only index 0 exists, so
// the first step must end the play there instead of showing index 1.
TEST(HoundDeath, AOneFrameDeathHidesTheDogAtTheFirstStep) {
    Hound_ dog{chooseForm("Hound_", Hound_::forms(), "level")};
    RecordingHost host;
    ScriptedRandom random;
    addFrames(dog, dog.IDL, 6);
    addFrames(dog, dog.HRT, 3);
    addFrames(dog, dog.DIE, 1);
    dog.attach(&host, &random);
    dog.init();
    dog.hurt();
    dog.die();
    EXPECT_TRUE(stepAnimation(dog));
    EXPECT_FALSE(dog.visible);
    EXPECT_EQ(dog.playhead, 0);
    EXPECT_EQ(dog.visual, dog.DIE[0]);
    EXPECT_FALSE(stepAnimation(dog));  // hidden: never stepped again
}

TEST_F(DogFixture, HurtPlaysThereAndBackThenWalks) {
    // A value that is neither 1 nor inside the three hurt frames, so the check on current proves a
    // reset.
    dog.current = 4;
    dog.hurt();
    EXPECT_EQ(dog.STATE, ActorState::HRT);
    EXPECT_EQ(dog.player, PlayMode::pR);
    EXPECT_EQ(dog.zstp, &dog.HRT);
    EXPECT_EQ(dog.current, 1);
    EXPECT_EQ(dog.playhead, 1);
    dog.hit_release();
    EXPECT_EQ(dog.STATE, ActorState::IDL);
    EXPECT_EQ(dog.zstp, &dog.IDL);
    EXPECT_EQ(dog.player, PlayMode::rR);
    EXPECT_EQ(dog.current, 1);
    EXPECT_EQ(dog.playhead, 1);
    EXPECT_TRUE(host.calls.empty());  // no sound of its own
}

TEST_F(DogFixture, HurtThenDieExplodesOnceAndHidesAtTheEnd) {
    dog.hurt();
    dog.die();
    EXPECT_EQ(dog.STATE, ActorState::DIE);
    EXPECT_EQ(dog.player, PlayMode::pA);
    EXPECT_EQ(dog.zstp, &dog.DIE);
    EXPECT_EQ(host.calls, std::vector<std::string>{"sound explosion"});
    // The same handler that returned a hurt dog to walking must here hide it and leave it in DIE.
    dog.hit_release();
    EXPECT_FALSE(dog.visible);
    EXPECT_EQ(dog.playhead, 0);
    EXPECT_EQ(dog.STATE, ActorState::DIE);
}

TEST(CastClasses, RegistryMakesEachClassAndRefusesUnknownForms) {
    ClassRegistry registry;
    registerCastClasses(registry);
    for (const char* name : {"Hound_", "Sheep_", "Heart_"}) EXPECT_TRUE(registry.has(name));
    // The made clip is a temporary destroyed at the end of the statement, so its pointer is only
    // compared with null.
    EXPECT_NE(dynamic_cast<Hound_*>(registry.make({"Dog", "Hound_", "slow", {}}).get()), nullptr);
    std::string error;
    EXPECT_EQ(makeCastActor({"Dog", "Hound_", "", {}}, error), nullptr);
    EXPECT_NE(error.find("several forms"), std::string::npos);
    EXPECT_EQ(makeCastActor({"Dog", "Hound_", "fast", {}}, error), nullptr);
    EXPECT_NE(makeCastActor({"Heart", "Heart_", "", {}}, error), nullptr);
}

}  // namespace
}  // namespace wh::test
