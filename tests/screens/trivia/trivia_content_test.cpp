// The trivia package as the screen's factory and the checker see it: the shipped package is
// sound, and the question panel's text field shows every question of the bank whole.

#include "screens/trivia/trivia_content.h"

#include <gtest/gtest.h>

#include "actors/game_classes.h"
#include "actors/question_panel.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/package.h"
#include "runtime/display/text_field.h"

namespace wh::test {
namespace {

class ShippedTrivia : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameClasses(classes);
        std::vector<ContentError> errors;
        package = Package::load(std::filesystem::path(WH_SOURCE_DIR) / "ressources", "trivia",
                                classes, audio, errors);
        ASSERT_NE(package, nullptr) << (errors.empty() ? "" : errors[0].text());
        stage = package->library().createStage();
        ASSERT_NE(stage, nullptr);
    }
    const TextField& output() const {
        return *dynamic_cast<Screen_&>(*stage->getChildByName("ico_screen")).output();
    }
    ClassRegistry classes;
    RecordingAudio audio;
    std::unique_ptr<Package> package;
    std::unique_ptr<Container> stage;
};

TEST_F(ShippedTrivia, HasEverythingTheScreenLooksFor) {
    const std::vector<std::string> faults = checkTriviaContent(*package);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_TRUE(triviaStageFaults(*stage).empty());
}

TEST_F(ShippedTrivia, ItsTextFieldShowsEveryQuestionWhole) {
    const QuestionBankRead read = readQuestionBankFile(package->folder());
    ASSERT_TRUE(read.faults.empty());
    const TextField& field = output();
    EXPECT_TRUE(field.wordWrap);
    EXPECT_TRUE(questionsCutOff(field, read.bank).empty());

    // A box three lines high cuts off every question (four lines at least); one as wide as the
    // box but not wrapping cuts off the long question lines.
    auto like = [&field](double height, bool wrap) {
        auto t = std::make_unique<TextField>();
        t->format = field.format;
        t->width = field.width;
        t->height = height;
        t->wordWrap = wrap;
        return t;
    };
    EXPECT_EQ(questionsCutOff(*like(3 * 1.2 * field.format.size, true), read.bank).size(),
              read.bank.size());
    const std::vector<std::string> cut =
        questionsCutOff(*like(4.2 * 1.2 * field.format.size, false), read.bank);
    EXPECT_FALSE(cut.empty());
    EXPECT_LT(cut.size(), read.bank.size());
}

}  // namespace
}  // namespace wh::test
