// The prototype field's start panel and its panel of options, win and loss: what each opening
// shows, what each button does, pausing and resuming around them, and End.

#include <gtest/gtest.h>

#include "tests/legacy/legacy_fixtures.h"

namespace wh {
namespace {

using test::Field;
using test::FieldPlan;

TEST(PrototypePanels, TheStartPanelHoldsTheFieldUntilItsButtonIsReleased) {
    Field f(FieldPlan{}, ControlMode::keys, false);
    f.setUp();
    EXPECT_EQ(f.pictures.asked, std::vector<std::string>{"map.jpg"});
    EXPECT_EQ(f.screen->APPSTATE, LegacyState::PAUSED);
    EXPECT_TRUE(f.view().SCREENSTATE);
    EXPECT_TRUE(f.screen->ready());
    // The host coming back while the panel holds the field changes nothing.
    f.screen->Resume();
    EXPECT_EQ(f.screen->APPSTATE, LegacyState::PAUSED);
    const ProtoBeginPanel* begin = f.view().scr_begin;
    // Its place: scaled at the factor, at the device screen's top-right corner.
    EXPECT_EQ(begin->x, f.view().square->x + f.screen->geometry().screenW);
    EXPECT_EQ(begin->y, f.view().square->y);
    f.press(*begin->btn());
    EXPECT_EQ(f.screen->APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_FALSE(f.view().SCREENSTATE);
    EXPECT_EQ(f.view().scr_begin, nullptr);
    EXPECT_EQ(f.screen->getChildByName("scr_begin"), nullptr);
    EXPECT_TRUE(f.view().gear->visible);
    EXPECT_EQ(f.sounds.audio.loopsPlaying(), std::vector<std::string>{"Music"});
    EXPECT_DOUBLE_EQ(f.sounds.audio.volumeOf(f.view().music), 0.3);
}

TEST(PrototypePanels, EachOpeningShowsItsFrameAndEachButtonItsWayOn) {
    struct Case {
        PanelChoice opened;
        int frame;
        bool goOnShown;
        const char* button;
        LegacyState state;  // after the press
        bool held;          // SCREENSTATE after the press
    };
    const std::vector<Case> cases = {
        {PanelChoice::options, 1, true, "multi_btn", LegacyState::GAME_PLAY, false},
        {PanelChoice::options, 1, true, "home_btn", LegacyState::GAME_HOME, false},
        {PanelChoice::win, 2, true, "multi_btn", LegacyState::GAME_CONTINUE, false},
        {PanelChoice::win, 2, true, "replay_btn", LegacyState::GAME_REPLAY, false},
        {PanelChoice::loose, 3, false, "quit_btn", LegacyState::GAME_QUIT, false},
        {PanelChoice::loose, 3, false, "home_btn", LegacyState::GAME_HOME, false},
    };
    for (const Case& c : cases) {
        Field f(test::planThatOpens(c.opened));
        f.input.dispatchKeyDown(keys::Right);
        const ProtoMultiPanel& panel = *f.view().scr_multi;
        f.open(c.opened);
        const std::string what = std::to_string(int(c.opened)) + " " + c.button;
        EXPECT_TRUE(panel.visible) << what;
        EXPECT_EQ(panel.choice, c.opened) << what;
        EXPECT_EQ(panel.currentFrame(), c.frame) << what;
        EXPECT_EQ(panel.multi_btn()->visible, c.goOnShown) << what;
        EXPECT_EQ(f.screen->APPSTATE, LegacyState::PAUSED) << what;
        EXPECT_TRUE(f.view().SCREENSTATE) << what;
        EXPECT_FALSE(f.view().gear->visible) << what;
        EXPECT_EQ(f.screen->getChildIndex(&panel), f.screen->numChildren() - 1) << what;
        EXPECT_TRUE(f.sounds.audio.loopsPlaying().empty()) << what;
        f.press(*panel.getChildByName(c.button));
        EXPECT_FALSE(panel.visible) << what;
        EXPECT_FALSE(panel.listening()) << what;
        EXPECT_EQ(f.screen->APPSTATE, c.state) << what;
        EXPECT_EQ(f.view().SCREENSTATE, c.held) << what;
        if (c.state == LegacyState::GAME_PLAY) {
            // Play goes on where it stopped, with a new steering record.
            EXPECT_EQ(f.view().KEY.xstp, 0) << what;
            EXPECT_TRUE(f.view().steeringAttached) << what;
        }
    }
}

TEST(PrototypePanels, ATapOnTheGearOpensTheOptionsAndTheBackgroundChangesNothingThatShows) {
    Field f(FieldPlan{}, ControlMode::touch);
    const ProtoGear& gear = *f.view().gear;
    const ProtoMultiPanel& panel = *f.view().scr_multi;
    // A tap on the gear button brings both its touch and its press.
    const Rect b = gear.getBounds(nullptr);
    f.input.dispatchTouch(TouchPhase::Begin, 1, b.x + b.width / 2, b.y + b.height / 2);
    f.input.dispatchTouch(TouchPhase::End, 1, b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.choice, PanelChoice::options);
    // The application going to the background and back leaves the panel and the pause.
    f.screen->Pause();
    f.screen->Resume();
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(f.screen->APPSTATE, LegacyState::PAUSED);
}

TEST(PrototypePanels, TheLossPanelHidesItsGoOnButtonAndALaterOpeningShowsItAgain) {
    // The panel on its own (in play a loss is never followed by another opening).
    std::unique_ptr<ProtoMultiPanel> panel = test::multiPanel();
    panel->init(PanelChoice::loose);
    EXPECT_FALSE(panel->multi_btn()->visible);
    panel->init(PanelChoice::options);
    EXPECT_TRUE(panel->multi_btn()->visible);
}

TEST(PrototypePanels, APendingRequestToLeaveTheFieldSurvivesTheBackground) {
    for (const char* button : {"home_btn", "quit_btn", "replay_btn"}) {
        Field f(test::planThatOpens(PanelChoice::win));
        f.open(PanelChoice::win);
        ASSERT_TRUE(f.view().scr_multi->visible);
        f.press(*f.view().scr_multi->getChildByName(button));
        const LegacyState asked = f.screen->APPSTATE;
        f.screen->Pause();
        f.screen->Resume();  // no panel holds the field any more, but play does not restart
        EXPECT_EQ(f.screen->APPSTATE, asked) << button;
        EXPECT_TRUE(f.sounds.audio.loopsPlaying().empty()) << button;
    }
}

TEST(PrototypePanels, PauseAndResumeAreIdempotentAndDoNothingBeforeThePictureIsIn) {
    Field early(FieldPlan{}, ControlMode::keys, false);
    early.screen->Register();
    early.screen->Pause();
    EXPECT_EQ(early.screen->APPSTATE, LegacyState::GAME_RENDER);
    early.screen->Render();
    early.screen->Setup();
    early.screen->Resume();
    EXPECT_EQ(early.screen->APPSTATE, LegacyState::None);  // the picture still loads

    Field f(FieldPlan{}, ControlMode::gyro);
    f.screen->Pause();
    f.screen->Pause();
    EXPECT_EQ(f.screen->APPSTATE, LegacyState::PAUSED);
    EXPECT_FALSE(f.input.hasAccelerometerListeners());
    f.screen->Resume();
    f.screen->Resume();
    EXPECT_EQ(f.screen->APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_TRUE(f.input.hasAccelerometerListeners());
    EXPECT_EQ(f.sounds.audio.loopsPlaying(), (std::vector<std::string>{"Music", "FootSteps"}));
}

TEST(PrototypePanels, EndLeavesNoListenerAttachedAndNoLoopPlaying) {
    for (ControlMode mode : {ControlMode::keys, ControlMode::touch, ControlMode::gyro}) {
        Field f(FieldPlan{}, mode);
        f.input.dispatchKeyDown(keys::Right);
        f.input.dispatchTouch(TouchPhase::Begin, 2, 200, 200);
        f.screen->End();
        const std::string what = std::string(text(mode));
        EXPECT_FALSE(f.input.hasAccelerometerListeners()) << what;
        EXPECT_FALSE(f.view().steeringAttached) << what;
        EXPECT_TRUE(f.sounds.audio.loopsPlaying().empty()) << what;
        EXPECT_EQ(f.screen->numChildren(), 0) << what;
        EXPECT_EQ(f.input.pressTarget(34, 30), nullptr) << what;  // nothing left to press
        // Keys, touches and readings reach nothing any more.
        const ProtoSteering before = f.view().KEY;
        f.input.dispatchKeyDown(keys::Left);
        f.input.dispatchTouch(TouchPhase::Move, 2, 300, 200);
        f.input.dispatchAccelerometer({1, 0, 0});
        EXPECT_EQ(f.view().KEY.xstp, before.xstp) << what;
        EXPECT_EQ(f.view().KEY.ystp, before.ystp) << what;
        EXPECT_EQ(f.view().KEY.str, before.str) << what;
        EXPECT_FALSE(f.screen->ready()) << what;
        f.screen = nullptr;  // ended already
    }
}

}  // namespace
}  // namespace wh
