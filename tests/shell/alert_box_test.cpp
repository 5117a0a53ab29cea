// The reset dialog: its buttons reach the right answer through real pointer dispatch, each
// dialog answers once, and showing and closing in any order is safe.

#include "shell/alert_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/recording_audio.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/package.h"
#include "runtime/display/shape.h"
#include "runtime/input/input.h"

namespace wh {
namespace {

// A dialog made in code: a full-stage panel, `reset` at (100, 200) and `cancel` (inside a group)
// at (300, 200), each button 80 by 40.
std::unique_ptr<Clip> makeDialog(bool withReset = true, bool withCancel = true) {
    // The container has no size of its own, so a button's hit area is its child rectangle moved by
    // the button's position: "reset" at x 100 covers 100 to 180 across and 200 to 240 down.
    auto button = [](const char* name, double x) {
        auto b = std::make_unique<Container>();
        b->name = name;
        b->x = x;
        b->y = 200;
        b->addChild(Shape::rectangle(0, 0, 80, 40, Paint::solid(0xFF336699)));
        return b;
    };
    // The panel goes in first so that the buttons lie above it and a press over a button meets the
    // button, not the panel.
    Clip::FrameContent frame;
    frame.push_back(Shape::rectangle(0, 0, 480, 320, Paint::solid(0xFFEEDDCC)));
    if (withReset) frame.push_back(button("reset", 100));
    // The group is added even when "cancel" is left out. It has no offset, so the button's x of
    // 300 is also its stage x, but finding the button by name takes a search below the clip's
    // direct children.
    auto group = std::make_unique<Container>();
    if (withCancel) group->addChild(button("cancel", 300));
    frame.push_back(std::move(group));
    auto clip = std::make_unique<Clip>();
    clip->addFrame(std::move(frame));
    return clip;
}

// Centres of the buttons: 100 + 80 / 2 = 140 or 300 + 80 / 2 = 340 across, and 200 + 40 / 2 = 220
// down. The panel point has y 100, above the top edge of both buttons.
constexpr Point kOnReset{140, 220};
constexpr Point kOnCancel{340, 220};
constexpr Point kOnPanel{240, 100};

class AlertBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The stage owns the container; display_ only points at it, and stays valid because stage_
        // lives as long as the fixture.
        display_ = stage_.addChild(std::make_unique<Container>());
        input_.setStage(&stage_);
        // Counting the calls lets a test tell a newly made dialog from one used again.
        box_.setFactory([this] {
            ++made_;
            return makeDialog();
        });
        // Like the shell: an answer takes the dialog down.
        box_.setAnswers(
            [this] {
                // The answer closes the box while the mouse release is still being dispatched, so
                // close() has to work from inside a button's own callback.
                ++resets_;
                box_.close();
            },
            [this] {
                ++cancels_;
                box_.close();
            });
    }
    // Press and release take separate points so that a case can let go somewhere other than where
    // it pressed.
    void click(Point press, Point release) {
        input_.dispatchMouse(MouseKind::Down, press.x, press.y);
        input_.dispatchMouse(MouseKind::Up, release.x, release.y);
    }

    Container stage_;
    Container* display_ = nullptr;
    Input input_;
    // Declared after the stage and the input, so it is destroyed before both of them.
    AlertBox box_;
    int made_ = 0;
    int resets_ = 0;
    int cancels_ = 0;
};

TEST_F(AlertBoxTest, AnswersOnlyAReleaseOverTheButtonThatWasPressed) {
    struct Case {
        const char* what;
        Point press;
        Point release;
        int resets;
        int cancels;
    };
    const Case cases[] = {
        {"reset clicked", kOnReset, kOnReset, 1, 0},
        {"cancel clicked", kOnCancel, kOnCancel, 0, 1},
        {"reset pressed, released on the panel", kOnReset, kOnPanel, 0, 0},
        {"reset pressed, released on cancel", kOnReset, kOnCancel, 0, 0},
        {"panel pressed, released on reset", kOnPanel, kOnReset, 0, 0},
    };
    // The cases share one box and one display, so each must leave the dialog down before the next
    // one begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resets_ = cancels_ = 0;
        box_.show(*display_);
        ASSERT_TRUE(box_.shown());
        click(c.press, c.release);
        EXPECT_EQ(resets_, c.resets);
        EXPECT_EQ(cancels_, c.cancels);
        // An expected answer means that the callback has closed the dialog, leaving no child on
        // the display. Without one the dialog must still be there as the single child.
        const bool answered = c.resets + c.cancels > 0;
        EXPECT_EQ(box_.shown(), !answered);
        EXPECT_EQ(display_->numChildren(), answered ? 0 : 1);
        if (!answered) {
            // The buttons still listen.
            click(kOnCancel, kOnCancel);
            // A full click after the failed one gives exactly one cancel, and its callback takes
            // the dialog down for the next case.
            EXPECT_EQ(cancels_, 1);
            EXPECT_FALSE(box_.shown());
        }
    }
}

TEST_F(AlertBoxTest, ADialogAnswersOnce) {
    // Answers that leave the dialog up: the buttons are detached by the first answer.
    box_.setAnswers([this] { ++resets_; }, [this] { ++cancels_; });
    box_.show(*display_);
    click(kOnReset, kOnReset);
    click(kOnReset, kOnReset);
    click(kOnCancel, kOnCancel);
    EXPECT_EQ(resets_, 1);
    EXPECT_EQ(cancels_, 0);
    // The dialog is still up at this point, so a null target shows that its button no longer
    // listens, not that the picture is gone.
    EXPECT_EQ(input_.pressTarget(kOnReset.x, kOnReset.y), nullptr);
    box_.close();
    EXPECT_EQ(display_->numChildren(), 0);
}

TEST_F(AlertBoxTest, ShowingAndClosingTwiceIsSafe) {
    box_.close();  // nothing shown yet
    // A neighbour already on the display shows that closing removes the dialog alone and not
    // whatever else is there.
    auto other = std::make_unique<Container>();
    other->name = "home";
    display_->addChild(std::move(other));

    box_.show(*display_);
    box_.show(*display_);  // replaces the first: only one dialog is ever up
    EXPECT_EQ(made_, 2);
    // "home" and one dialog make two; a first dialog left behind would make three.
    ASSERT_EQ(display_->numChildren(), 2);
    EXPECT_EQ(display_->childAt(1), box_.clip()) << "on top of the display";
    box_.close();
    box_.close();
    ASSERT_EQ(display_->numChildren(), 1);
    EXPECT_EQ(display_->childAt(0)->name, "home");

    // A dialog shown again is a fresh one that answers.
    box_.show(*display_);
    click(kOnReset, kOnReset);
    EXPECT_EQ(resets_, 1);
    EXPECT_FALSE(box_.shown());
}

TEST_F(AlertBoxTest, IsShownAtTheStageOriginAtDesignSize) {
    // Every placement value differs from what the test expects, so it passes only if show() sets
    // them itself. A clip with default values would hide a missing reset.
    box_.setFactory([] {
        auto clip = makeDialog();
        clip->x = 50;
        clip->y = -20;
        clip->scaleX = clip->scaleY = 2;
        clip->visible = false;
        return clip;
    });
    box_.show(*display_);
    ASSERT_TRUE(box_.clip());
    EXPECT_EQ(box_.clip()->x, 0);
    EXPECT_EQ(box_.clip()->y, 0);
    EXPECT_EQ(box_.clip()->scaleX, 1);
    EXPECT_EQ(box_.clip()->scaleY, 1);
    EXPECT_TRUE(box_.clip()->visible);
}

TEST_F(AlertBoxTest, ADialogThatCannotBeMadeCancelsTheResetAndSaysWhy) {
    struct Case {
        const char* what;
        AlertBox::ClipFactory factory;
        const char* mentioned;
    };
    // The button names are looked for with their quotation marks, so the report has to quote the
    // missing name. A null factory becomes an empty std::function, which show() must cope with.
    const Case cases[] = {
        {"no symbol", [] { return std::unique_ptr<Clip>(); }, "AlertBox"},
        {"no reset button", [] { return makeDialog(false, true); }, "\"reset\""},
        {"no cancel button", [] { return makeDialog(true, false); }, "\"cancel\""},
        {"no factory", nullptr, "AlertBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resets_ = cancels_ = 0;
        std::vector<std::string> reports;
        box_.setReport([&](const std::string& line) { reports.push_back(line); });
        box_.setFactory(c.factory);
        box_.show(*display_);
        EXPECT_FALSE(box_.shown());
        EXPECT_EQ(display_->numChildren(), 0);
        EXPECT_EQ(resets_, 0);
        // The cancel answer runs within show() and itself calls close(), at a time when no dialog
        // is up.
        EXPECT_EQ(cancels_, 1);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(c.mentioned), std::string::npos) << reports[0];
    }
}

TEST_F(AlertBoxTest, ADialogLeftUpByAGoneAlertBoxIsInert) {
    // Declared outside the inner block, so the callbacks' target outlives the box and a late
    // answer would be counted.
    int answers = 0;
    {
        AlertBox gone([] { return makeDialog(); }, [&] { ++answers; }, [&] { ++answers; });
        gone.show(*display_);
    }
    // The display owns the dialog, so the clip outlives the box that showed it. Its buttons must
    // then do nothing, as the callbacks they led to are gone.
    ASSERT_EQ(display_->numChildren(), 1);
    click(kOnReset, kOnReset);
    click(kOnCancel, kOnCancel);
    EXPECT_EQ(answers, 0);
}

// The shell package's own dialog: both buttons are there and answer.
TEST_F(AlertBoxTest, TheShellPackagesDialogAnswersBothButtons) {
    ClassRegistry classes;
    RecordingAudio audio;
    std::vector<ContentError> errors;
    auto package = Package::load(std::filesystem::path(WH_SOURCE_DIR) / "ressources", "shell",
                                 classes, audio, errors);
    // Any load error fails the test with its text, even when a package is still returned.
    for (const auto& e : errors) ADD_FAILURE() << e.text();
    ASSERT_TRUE(package);
    box_.setFactory(AlertBox::fromLibrary(package->library()));

    for (const char* button : {AlertBox::kResetButton, AlertBox::kCancelButton}) {
        SCOPED_TRACE(button);
        resets_ = cancels_ = 0;
        box_.show(*display_);
        ASSERT_TRUE(box_.shown());
        const DisplayObject* target = nullptr;
        // Only direct children of the clip are searched, so this dialog needs both buttons at the
        // top level, unlike the one from makeDialog.
        for (int i = 0; i < box_.clip()->numChildren() && !target; ++i) {
            if (box_.clip()->childAt(i)->name == button) target = box_.clip()->childAt(i);
        }
        ASSERT_NE(target, nullptr);
        // The centre is clicked as a stage point, which suits a dialog shown at the origin at
        // scale 1. Bounds of (100, 200, 80, 40) would give (140, 220).
        const Rect r = target->getBounds(nullptr);
        const Point centre{r.x + r.width / 2, r.y + r.height / 2};
        click(centre, centre);
        // The name is turned into a std::string because comparing a char pointer with a literal
        // would compare addresses, not text.
        EXPECT_EQ(resets_, std::string(button) == "reset" ? 1 : 0);
        EXPECT_EQ(cancels_, std::string(button) == "cancel" ? 1 : 0);
        EXPECT_FALSE(box_.shown());
    }
}

}  // namespace
}  // namespace wh
