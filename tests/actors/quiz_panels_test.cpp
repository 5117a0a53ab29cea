// The quiz's panels under the real animation step: the answer animations play once, hide
// themselves and ask for the next question; the question panel plays there and back and keeps
// its text above its frames.

#include <gtest/gtest.h>

#include "actors/question_panel.h"
#include "runtime/display/text_field.h"
#include "scene/animation_step.h"
#include "tests/actors/actor_helpers.h"
#include "tests/actors/make_kind.h"
#include "tests/support/recording_host.h"

namespace wh {
namespace {

TEST(QuizPanels, AnAnswerAnimationPlaysOnceThenHidesAndAsksForTheNextQuestion) {
    for (const char* kind : {"True_", "False_"}) {
        SCOPED_TRACE(kind);
        test::RecordingHost host;
        auto movie = test::makeKind(kind);
        movie->create();
        movie->attach(&host, nullptr);
        test::addFrames(*movie, movie->IDL, 3);
        movie->zstp = &movie->IDL;
        // As the screen starts it: from the first frame, shown.
        movie->current = 0;
        movie->playhead = 1;
        movie->visible = true;
        std::vector<int> shown;
        for (int step = 0; step < 3; ++step) {
            ASSERT_TRUE(stepAnimation(*movie));
            shown.push_back(test::shownIndex(movie->IDL));
        }
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(host.calls.empty());
        stepAnimation(*movie);  // the step after the last frame releases
        EXPECT_FALSE(movie->visible);
        EXPECT_EQ(movie->playhead, 0);
        EXPECT_EQ(host.calls, std::vector<std::string>{"QA_set"});
        EXPECT_FALSE(stepAnimation(*movie));  // hidden and stopped: not stepped again
        EXPECT_EQ(host.calls.size(), 1u);
    }
}

TEST(QuizPanels, TheQuestionPanelPlaysThereAndBackWithItsTextOnTop) {
    auto made = test::makeKind("Screen_");
    auto* panel = dynamic_cast<Screen_*>(made.get());
    ASSERT_NE(panel, nullptr);
    auto text = std::make_unique<TextField>();
    text->name = "output";
    TextField* output = panel->addChild(std::move(text));
    panel->create();
    EXPECT_EQ(panel->output(), output);      // the editor's text survives the set-up
    test::addFrames(*panel, panel->IDL, 3);  // the frame cache stacks frames above it
    panel->zstp = &panel->IDL;
    panel->raiseOutput();
    EXPECT_EQ(panel->childAt(panel->numChildren() - 1), output);

    panel->playhead = 1;  // a new question: from the frame it shows
    std::vector<int> shown;
    for (int step = 0; step < 8 && panel->playhead != 0; ++step) {
        stepAnimation(*panel);
        shown.push_back(test::shownIndex(panel->IDL));
        EXPECT_EQ(panel->childAt(panel->numChildren() - 1), output);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 1, 0, 0}));
    EXPECT_EQ(panel->playhead, 0);
    EXPECT_TRUE(panel->visible);
}

TEST(QuizPanels, APanelWithoutTextStillPlays) {
    auto made = test::makeKind("Screen_");
    auto* panel = dynamic_cast<Screen_*>(made.get());
    panel->create();
    EXPECT_EQ(panel->output(), nullptr);
    panel->raiseOutput();  // nothing to raise
    panel->playhead = -1;
    panel->hit_release();
    EXPECT_EQ(panel->playhead, 0);
}

}  // namespace
}  // namespace wh
