// The sample package others rely on (host smoke tests, ./play before the game runs).

#include <gtest/gtest.h>

#include "runtime/content/package.h"
#include "runtime/display/text_field.h"
#include "tests/runtime/content/package_fixture.h"

namespace wh {
namespace {

TEST(SamplePackage, HoldsAStageWithAWalkingSheepACaptionAndASound) {
    ClassRegistry registry;
    RecordingAudio audio;
    std::vector<ContentError> errors;
    auto package = Package::load(std::filesystem::path(WH_SOURCE_DIR) / "ressources", "sample",
                                 registry, audio, errors);
    ASSERT_TRUE(package) << test::allText(errors);

    auto stage = package->library().createStage(errors);
    ASSERT_TRUE(stage) << test::allText(errors);
    EXPECT_TRUE(errors.empty()) << test::allText(errors);
    EXPECT_GE(stage->numChildren(), 3);  // the drawn meadow, the sheep and the caption

    auto* sheep = dynamic_cast<Clip*>(stage->getChildByName("sheep"));
    ASSERT_TRUE(sheep);
    EXPECT_EQ(sheep->totalFrames(), 4);
    EXPECT_DOUBLE_EQ(sheep->x, 230);

    auto* output = dynamic_cast<TextField*>(stage->getChildByName("output"));
    ASSERT_TRUE(output);
    EXPECT_EQ(output->text, "Woolhaven sample");

    ASSERT_TRUE(package->library().createSound("Blip"));
    EXPECT_EQ(audio.loaded(), std::vector<std::string>{"Blip"});
}

}  // namespace
}  // namespace wh
