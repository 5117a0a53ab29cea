// The prelude of every screen package: the stage made from the library, a stage made only in
// part refused or taken as the screen asks, and the named instances a screen's table needs.

#include "scene/screen_stage.h"

#include <gtest/gtest.h>

#include "actors/actor_classes.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/library.h"

namespace wh {
namespace {

// A button, a plain marker and an instance of a symbol the library lacks (it cannot be made).
constexpr const char* kStage = R"(<svg xmlns="http://www.w3.org/2000/svg"
     xmlns:xlink="http://www.w3.org/1999/xlink" width="480" height="320">
  <defs>
    <symbol id="Large_"><rect x="-20" y="-20" width="40" height="40"/></symbol>
    <symbol id="Marker"><rect width="4" height="4"/></symbol>
  </defs>
  <use xlink:href="#Large_" data-name="btn_play"/>
  <use xlink:href="#Marker" data-name="marker_home"/>
  <use xlink:href="#Nowhere" data-name="lost"/>
</svg>)";

struct StageLibrary {
    StageLibrary() {
        std::vector<ContentError> errors;
        document = SvgDocument::parse(kStage, "stage.svg", errors);
        auto part = std::make_shared<LibraryPart>();
        part->package = "test";
        for (const std::string& name : document->symbolNames())
            part->symbols[name] = document.get();
        part->classes["Large_"] = ClassBinding{"Large_", "Large_", "", nullptr};
        registerActorClasses(registry);
        library.addPart(part);
        library.setStage(document.get());
        library.setErrorSink([this](const ContentError& e) { told.push_back(e.text()); });
    }
    std::unique_ptr<SvgDocument> document;
    ClassRegistry registry;
    RecordingAudio audio;
    Library library{registry, audio};
    std::vector<std::string> told;
};

TEST(ScreenStage, AStageMadeInPartIsRefusedOrTakenAndTold) {
    StageLibrary refused;
    std::string error;
    EXPECT_EQ(screenStage(refused.library, "test", {}, PartStage::Refused, error), nullptr);
    EXPECT_NE(error.find("package test's stage cannot be made; "), std::string::npos) << error;
    EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
    EXPECT_TRUE(refused.told.empty());

    StageLibrary taken;
    error.clear();
    std::unique_ptr<Container> stage =
        screenStage(taken.library, "test", {}, PartStage::Told, error);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(error, "");
    EXPECT_NE(stage->getChildByName("btn_play"), nullptr);
    ASSERT_EQ(taken.told.size(), 1u);
    EXPECT_NE(taken.told.front().find("Nowhere"), std::string::npos) << taken.told.front();
}

TEST(ScreenStage, TheScreensCheckRefusesWithItsOwnWordsAndTheTableNamesWhatIsMissing) {
    StageLibrary s;
    const std::vector<NamedNeed> needs = {{"btn_play", isA<Actor>},
                                          {"marker_home", anyObject},
                                          {"marker_home", isA<Actor>, "an actor"},
                                          {"speaker", isA<Actor>, "Speaker_"},
                                          {"barrier", anyObject}};
    std::string error;
    auto check = [&](const Container& stage) {
        return listed("it lacks", missingNamed(stage, needs));
    };
    EXPECT_EQ(screenStage(s.library, "test", check, PartStage::Told, error), nullptr);
    EXPECT_EQ(error, "it lacks marker_home (an actor) speaker (Speaker_) barrier");
}

}  // namespace
}  // namespace wh
