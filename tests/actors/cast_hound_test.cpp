#include <gtest/gtest.h>

#include "actor_fakes.h"
#include "actors/cast_classes.h"
#include "actors/hound.h"
#include "cast_fakes.h"
#include "runtime/content/class_registry.h"

namespace wh::test {
namespace {

struct DogFixture : ::testing::Test {
    void SetUp() override {
        addFrames(dog, dog.IDL, 6);
        addFrames(dog, dog.HRT, 3);
        addFrames(dog, dog.DIE, 2);
        dog.attach(&host, &random);
        dog.init();
    }
    Hound_ dog{chooseForm("Hound_", Hound_::forms(), "level")};
    CastHost host;
    ScriptedRandom random;
};

TEST(HoundForms, SpeedsByForm) {
    EXPECT_EQ(Hound_(chooseForm("Hound_", Hound_::forms(), "level")).mob, 5);
    EXPECT_EQ(Hound_(chooseForm("Hound_", Hound_::forms(), "slow")).mob, 4);
    EXPECT_THROW(chooseForm("Hound_", Hound_::forms(), "home"), FormError);
}

TEST_F(DogFixture, StartsIdle) {
    EXPECT_EQ(dog.STATE, "IDL");
}

TEST_F(DogFixture, HurtPlaysThereAndBackThenWalks) {
    dog.current = 4;
    dog.hurt();
    EXPECT_EQ(dog.STATE, "HRT");
    EXPECT_EQ(dog.player, "pR");
    EXPECT_EQ(dog.zstp, &dog.HRT);
    EXPECT_EQ(dog.current, 1);
    EXPECT_EQ(dog.playhead, 1);
    dog.hit_release();
    EXPECT_EQ(dog.STATE, "IDL");
    EXPECT_EQ(dog.zstp, &dog.IDL);
    EXPECT_EQ(dog.player, "rR");
    EXPECT_EQ(dog.current, 1);
    EXPECT_EQ(dog.playhead, 1);
    EXPECT_TRUE(host.calls.empty());  // no sound of its own
}

TEST_F(DogFixture, HurtThenDieExplodesOnceAndHidesAtTheEnd) {
    dog.hurt();
    dog.die();
    EXPECT_EQ(dog.STATE, "DIE");
    EXPECT_EQ(dog.player, "pA");
    EXPECT_EQ(dog.zstp, &dog.DIE);
    EXPECT_EQ(host.calls, std::vector<std::string>{"sound explosion"});
    dog.hit_release();
    EXPECT_FALSE(dog.visible);
    EXPECT_EQ(dog.playhead, 0);
    EXPECT_EQ(dog.STATE, "DIE");
}

TEST(CastClasses, RegistryMakesEachClassAndRefusesUnknownForms) {
    ClassRegistry registry;
    registerCastClasses(registry);
    for (const char* name : {"Hound_", "Sheep_", "Heart_"}) EXPECT_TRUE(registry.has(name));
    EXPECT_NE(dynamic_cast<Hound_*>(registry.make({"Dog", "Hound_", "slow", {}}).get()), nullptr);
    std::string error;
    EXPECT_EQ(makeCastActor({"Dog", "Hound_", "", {}}, &error), nullptr);
    EXPECT_NE(error.find("several forms"), std::string::npos);
    EXPECT_EQ(makeCastActor({"Dog", "Hound_", "fast", {}}, &error), nullptr);
    EXPECT_NE(makeCastActor({"Heart", "Heart_", "", {}}), nullptr);
}

}  // namespace
}  // namespace wh::test
