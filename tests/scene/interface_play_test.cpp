// Interface actors played by the animation step as their screens start them.

#include <gtest/gtest.h>

#include "actors/actor_classes.h"
#include "runtime/content/class_registry.h"
#include "runtime/device/clock.h"
#include "scene/animation_step.h"
#include "tests/actors/actor_helpers.h"
#include "tests/support/recording_host.h"

namespace wh {
namespace {

using test::addFrames;
using test::shownIndex;

struct Played {
    Played(const char* className, int frames) {
        std::string error;
        actor = makeActor({className, className, "", nullptr}, error);
        actor->create();
        addFrames(*actor, actor->IDL, frames);
        actor->attach(&host, &random);
        actor->init();
    }
    // Steps n times and returns the idle frames shown, one digit per step.
    std::string steps(int n) {
        std::string shown;
        for (int i = 0; i < n; ++i) {
            stepAnimation(*actor);
            shown += static_cast<char>('0' + shownIndex(actor->IDL));
        }
        return shown;
    }
    test::RecordingHost host;
    ScriptedRandom random;
    std::unique_ptr<Actor> actor;
};

TEST(ButtonPress, ReportsOnTheStepTwiceTheLengthAfterThePress) {
    Played b("Medium_", 3);
    EXPECT_EQ(b.actor->playhead, 0);  // at rest on its first frame
    b.actor->current = 0;             // the screen's press
    b.actor->playhead = 1;
    EXPECT_EQ(b.steps(5), "01210");
    EXPECT_TRUE(b.host.calls.empty());
    EXPECT_EQ(b.steps(1), "0");  // step 2L = 6
    EXPECT_EQ(b.host.calls, std::vector<std::string>{"BTN_end"});
    EXPECT_EQ(b.steps(3), "000");  // stopped
    EXPECT_EQ(b.host.calls.size(), 1u);
}

TEST(ButtonPress, APressDuringThePlayRestartsItAndReportsOnce) {
    Played b("Large_", 2);
    b.actor->current = 0;
    b.actor->playhead = 1;
    b.steps(3);
    b.actor->current = 0;  // pressed again
    b.actor->playhead = 1;
    EXPECT_EQ(b.steps(4), "0100");
    EXPECT_EQ(b.host.calls, std::vector<std::string>{"BTN_end"});
}

TEST(ButtonPress, APanelStartWithoutAPressStillEndsInBtnEnd) {
    Played b("Medium_", 3);
    b.actor->playhead = 1;  // current kept at 0 from init
    EXPECT_EQ(b.steps(6), "012100");
    EXPECT_EQ(b.host.calls, std::vector<std::string>{"BTN_end"});
}

TEST(LifePulse, PlaysFromTheSecondFrameAndRestartsThere) {
    Played life("Life_", 3);
    life.actor->hit_hero();
    EXPECT_EQ(life.steps(3), "121");
    life.actor->hit_hero();  // a new pulse during the pulse
    EXPECT_EQ(life.steps(6), "121000");
    EXPECT_EQ(life.actor->playhead, 0);
    EXPECT_TRUE(life.host.calls.empty());
}

TEST(ClockWobble, RunsForwardAndBackUntilStopped) {
    Played clock("Clock_", 3);
    EXPECT_EQ(clock.steps(2), "00");  // still after init
    clock.actor->playhead = 1;
    EXPECT_EQ(clock.steps(7), "0121012");
    clock.actor->playhead = 0;
    EXPECT_EQ(clock.steps(2), "22");
}

TEST(SpeakerLoop, StartsAtTheSecondFrameFromItsSetUpAndLoops) {
    Played speaker("Speaker_", 3);
    speaker.actor->current = 1;  // the home's set-up with music on
    speaker.actor->showIdleFrame(0);
    speaker.actor->playhead = 1;
    EXPECT_EQ(speaker.steps(5), "12012");
    // Music off: back to frame 1 and still; on again: the loop goes on from frame 1.
    speaker.actor->current = 0;
    speaker.actor->playhead = 0;
    speaker.actor->showIdleFrame(0);
    EXPECT_EQ(speaker.steps(1), "0");
    speaker.actor->playhead = 1;
    EXPECT_EQ(speaker.steps(3), "012");
}

TEST(TouchPad, RunsOnceForwardAndBackWhenShown) {
    Played pad("Dpad_", 2);
    EXPECT_FALSE(pad.actor->visible);
    pad.actor->current = 0;
    pad.actor->playhead = 1;
    EXPECT_FALSE(stepAnimation(*pad.actor));  // hidden: not animated
    pad.actor->visible = true;
    EXPECT_EQ(pad.steps(5), "01000");
    EXPECT_EQ(pad.actor->playhead, 0);
}

}  // namespace
}  // namespace wh
