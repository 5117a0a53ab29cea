// The pipeline over content made the way packages make it: SVG symbols, a stage, class bindings.

#include <gtest/gtest.h>

#include "actors/actor_classes.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/library.h"
#include "runtime/device/clock.h"
#include "scene/package_symbols.h"
#include "scene/scene.h"

namespace wh {
namespace {

// Large_ and Tree1_ are the symbols placed on the stage, and each has an _IDL partner whose child
// named clip carries the frames. The second Large_ frame is smaller and another colour, so a
// mix-up of frames shows in both size and pixel. Tree1_ stands on the stage twice, to show that
// instances share one set.
constexpr const char* kArt = R"(<svg xmlns="http://www.w3.org/2000/svg"
     xmlns:xlink="http://www.w3.org/1999/xlink" width="480" height="320">
  <defs>
    <symbol id="Large_">
      <use xlink:href="#Large_drawing" data-name="clip"/>
    </symbol>
    <symbol id="Large_drawing"><rect x="-20" y="-20" width="40" height="40" fill="#888"/></symbol>
    <symbol id="Large_IDL_frames">
      <g data-frame="1"><rect x="-20" y="-20" width="40" height="40" fill="#f00"/></g>
      <g data-frame="2"><rect x="-18" y="-18" width="36" height="36" fill="#0f0"/></g>
    </symbol>
    <symbol id="Large_IDL"><use xlink:href="#Large_IDL_frames" data-name="clip"/></symbol>
    <symbol id="Tree1_"><rect data-name="barrier" x="-5" y="-5" width="10" height="10"/></symbol>
    <symbol id="Tree1_IDL_frames"><g data-frame="1"><rect x="-30" y="-60" width="60" height="70"
      fill="#3a6"/></g></symbol>
    <symbol id="Tree1_IDL"><use xlink:href="#Tree1_IDL_frames" data-name="clip"/></symbol>
  </defs>
  <use xlink:href="#Large_" data-name="btn_play" x="100" y="200"/>
  <use xlink:href="#Tree1_" x="300" y="100"/>
  <use xlink:href="#Tree1_" x="340" y="120"/>
</svg>)";

TEST(PackageContent, BoundSymbolsBecomeActorsWhoseSetsComeFromTheLibrary) {
    std::vector<ContentError> errors;
    auto document = SvgDocument::parse(kArt, "art.svg", errors);
    ASSERT_NE(document, nullptr) << (errors.empty() ? "" : errors.front().text());

    auto part = std::make_shared<LibraryPart>();
    part->package = "test";
    // The symbol table holds plain pointers into the document, so the part must keep the document
    // alive. The move below hands over ownership without changing its address.
    for (const std::string& name : document->symbolNames()) part->symbols[name] = document.get();
    // Bindings are keyed by symbol name. The _IDL symbols get none, as they are only sources of
    // frames.
    part->classes["Large_"] = ClassBinding{"Large_", "Large_", "", nullptr};
    part->classes["Tree1_"] = ClassBinding{"Tree1_", "Tree1_", "", nullptr};
    // Taken before the move, after which document is null.
    const SvgDocument* stageDocument = document.get();
    part->documents.push_back(std::move(document));

    ClassRegistry registry;
    registerActorClasses(registry);
    RecordingAudio audio;
    Library library(registry, audio);
    library.addPart(part);
    library.setStage(stageDocument);
    std::unique_ptr<Container> stage = library.createStage(errors);
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(errors.empty()) << errors.front().text();

    auto* button = dynamic_cast<Actor*>(stage->getChildByName("btn_play"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->prefix, "Large_");

    ScriptedRandom random;
    Scene scene(SceneOptions::level(), 2.0);
    scene.random = &random;
    PackageSymbols symbols(library);
    // Register comes first: it fills the registries and the job list that Render draws from, and
    // placeAndInit then shows the rendered frames.
    scene.Register(*stage, symbols);
    EXPECT_EQ(button->getChildByName("clip"), nullptr);  // the editor drawing is gone
    ASSERT_EQ(scene.reg_.size(), 3u);
    EXPECT_EQ(scene.reg_fixed, std::vector<Actor*>{button});
    EXPECT_EQ(scene.reg_dynamic.size(), 2u);  // the trees carry a `barrier` in this art
    // Two trees give one job, so each set is drawn once however many actors use it.
    EXPECT_EQ(scene.jobs, (std::vector<CacheJob>{{"Large_IDL", "IDL"}, {"Tree1_IDL", "IDL"}}));

    scene.Render(symbols);
    ASSERT_EQ(button->IDL.size(), 2u);
    // Design units times the factor 2: the corner -20 becomes -40 and the width 40 becomes 80. The
    // second frame starts at -18, so at -36.
    EXPECT_EQ(button->IDL[0]->x, -40);
    EXPECT_EQ(button->IDL[0]->bitmapData->width(), 80);
    EXPECT_EQ(button->IDL[1]->x, -36);
    // The middle of each image: 80 / 2 = 40, and 72 / 2 = 36.
    EXPECT_EQ(button->IDL[0]->bitmapData->getPixel32(40, 40), 0xFFFF0000u);
    EXPECT_EQ(button->IDL[1]->bitmapData->getPixel32(36, 36), 0xFF00FF00u);

    scene.placeAndInit(*stage, 240, 160);
    EXPECT_EQ(button->x, -40);  // 240 - 140 * 2
    EXPECT_EQ(button->y, 240);  // 160 + 40 * 2
    EXPECT_EQ(button->visual, button->IDL[0]);
    EXPECT_TRUE(button->IDL[0]->visible);
    EXPECT_FALSE(button->IDL[1]->visible);
    // The registry follows stage order, so entries 1 and 2 are the trees.
    auto* tree = scene.reg_[1];
    EXPECT_FALSE(tree->barrier()->visible);
    // Compares the pointers, not the pixels: both trees show the same bitmap, and drawing into one
    // would change the other.
    EXPECT_EQ(tree->IDL[0]->bitmapData, scene.reg_[2]->IDL[0]->bitmapData);
}

}  // namespace
}  // namespace wh
