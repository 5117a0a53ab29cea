/*
 * Drives stepAnimation one step at a time and compares the frame shown after each step, and the
 * steps on which hit_release is called, with expected sequences. The state of a play lives in the
 * actor: zstp points to the set being played, player holds the mode, current the position and
 * playhead the direction, with 0 for stopped. Probe records its releases, and runPlay sets up this
 * state and collects the shown frames for the table of cases. The remaining tests look at the
 * state a release handler sees, a handler that changes sets, actors that must not advance, and the
 * first steps after init.
 */
#include "scene/animation_step.h"

#include <gtest/gtest.h>

#include "runtime/device/clock.h"
#include "tests/actors/actor_helpers.h"

namespace wh {
namespace {

using test::addFrames;
using test::shownIndex;

// An actor whose release is recorded (step number, current, playhead at the call) and that,
// like a button, stops there when asked to.
class Probe : public Actor {
  public:
    explicit Probe(bool stopAtRelease) : Actor("Probe_", FormSpec{}), stop_(stopAtRelease) {}
    void hit_release() override {
        // Recorded before anything below changes the playhead, so the entry holds the state in
        // which the stepper made the call.
        releases.push_back({step, current, playhead});
        if (stop_) playhead = 0;
        // Runs last, so what the callback writes to the actor is what the stepper finds when
        // hit_release returns.
        if (onRelease) onRelease(*this);
    }
    struct Release {
        int step, current, playhead;
        bool operator==(const Release&) const = default;
    };
    std::vector<Release> releases;
    // Set by the driving loop before each call, since the actor itself does not count steps.
    int step = 0;
    std::function<void(Probe&)> onRelease;

  private:
    bool stop_;
};

struct PlayCase {
    PlayMode mode;
    int length;
    int startCurrent;
    bool stopAtRelease;
    int steps;
    const char* shown;           // frame index shown after each step, from 0
    std::vector<int> releaseAt;  // the steps that call hit_release
};

// Plays the case on the probe and returns one digit for each step, or '?' when no frame of the set
// is shown. A digit can hold only indexes 0 to 9, so a case may have at most ten frames. The
// expected values and stopAtRelease are not read here: the caller compares the former and gives
// the latter to the probe's constructor.
std::string runPlay(const PlayCase& c, Probe& probe) {
    addFrames(probe, probe.IDL, c.length);
    probe.zstp = &probe.IDL;
    probe.player = c.mode;
    probe.current = c.startCurrent;
    probe.playhead = 1;
    std::string shown;
    for (int i = 1; i <= c.steps; ++i) {
        probe.step = i;
        stepAnimation(probe);
        const int f = shownIndex(probe.IDL);
        shown += f < 0 ? '?' : static_cast<char>('0' + f);
        if (f >= 0) {
            // The actor's visual has to be the very frame that is shown, not merely one with the
            // same index in another set.
            EXPECT_EQ(probe.visual, probe.IDL[static_cast<size_t>(f)]);
        }
    }
    return shown;
}

class PlayStep : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayStep, FramesShownAndTheReleaseStep) {
    const PlayCase& c = GetParam();
    Probe probe(c.stopAtRelease);
    // The play has to run before the releases are read, because it fills them.
    EXPECT_EQ(runPlay(c, probe), c.shown);
    std::vector<int> at;
    for (const auto& r : probe.releases) at.push_back(r.step);
    EXPECT_EQ(at, c.releaseAt);
}

// GoogleTest needs a unique name for each case. Mode, length and start are not enough, as some
// rows differ only in whether the handler stops, hence the suffix.
std::string playName(const ::testing::TestParamInfo<PlayCase>& p) {
    return std::string(text(p.param.mode)) + "_L" + std::to_string(p.param.length) + "_from" +
           std::to_string(p.param.startCurrent) + (p.param.stopAtRelease ? "" : "_noStop");
}

// In the turning modes an end frame is not shown twice: rR with three frames gives 0, 1, 2, 1 and
// then 0 again. A pR play of a single frame releases one step later than the formulas for longer
// sets give: on step 3 from 0 and on step 2 from 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlayStep,
    ::testing::Values(
        // "pA": from 0 the release comes on step L + 1, from 1 on step L.
        PlayCase{PlayMode::pA, 3, 0, true, 5, "01222", {4}},
        PlayCase{PlayMode::pA, 2, 0, true, 4, "0111", {3}},
        PlayCase{PlayMode::pA, 1, 0, true, 3, "000", {2}},
        PlayCase{PlayMode::pA, 3, 1, true, 4, "1222", {3}},
        PlayCase{PlayMode::pA, 1, 1, true, 2, "00", {1}},
        // A handler that does not stop: the play keeps ending, on the last frame, safely.
        PlayCase{PlayMode::pA, 1, 1, false, 3, "000", {1, 2, 3}},
        PlayCase{PlayMode::pA, 2, 0, false, 4, "0111", {3, 4}},
        // "pR": from 0 the release comes on step 2L, from 1 on step 2L - 1.
        PlayCase{PlayMode::pR, 3, 0, true, 7, "0121000", {6}},
        PlayCase{PlayMode::pR, 2, 0, true, 5, "01000", {4}},
        PlayCase{PlayMode::pR, 1, 0, true, 4, "0000", {3}},
        PlayCase{PlayMode::pR, 3, 1, true, 6, "121000", {5}},
        PlayCase{PlayMode::pR, 2, 1, true, 4, "1000", {3}},
        PlayCase{PlayMode::pR, 1, 1, true, 3, "000", {2}},
        // "rA" wraps for ever, "rR" turns for ever; neither releases.
        PlayCase{PlayMode::rA, 3, 0, true, 8, "01201201", {}},
        PlayCase{PlayMode::rA, 2, 1, true, 4, "1010", {}},
        PlayCase{PlayMode::rA, 1, 0, true, 4, "0000", {}},
        PlayCase{PlayMode::rR, 3, 0, true, 8, "01210121", {}},
        PlayCase{PlayMode::rR, 2, 0, true, 5, "01010", {}},
        PlayCase{PlayMode::rR, 1, 0, true, 4, "0000", {}},
        PlayCase{PlayMode::rR, 3, 1, true, 6, "121012", {}}),
    playName);

TEST(PlayStep, ReleaseSeesTheEndOfThePlay) {
    Probe pa(true);
    runPlay({PlayMode::pA, 3, 0, true, 4, "", {}}, pa);
    // Steps 1 to 3 show frames 0, 1 and 2 and leave current at 3, one past the last frame. Step 4
    // finds it there and releases, with the playhead still forward.
    EXPECT_EQ(pa.releases, (std::vector<Probe::Release>{{4, 3, 1}}));
    Probe pr(true);
    runPlay({PlayMode::pR, 3, 0, true, 6, "", {}}, pr);
    // Frames 0, 1, 2, 1, 0 take five steps. On the sixth the handler sees the playhead still at
    // -1, but current already at 1.
    EXPECT_EQ(pr.releases, (std::vector<Probe::Release>{{6, 1, -1}}));
}

TEST(PlayStep, AHandlerThatSwitchesSetsShowsTheSecondFrameOfTheNewSetAtOnce) {
    Probe probe(false);
    addFrames(probe, probe.WIN, 2);
    probe.onRelease = [](Probe& p) {
        p.zstp = &p.IDL;
        p.player = PlayMode::rR;
        p.current = 1;
        p.playhead = 1;
    };
    addFrames(probe, probe.IDL, 3);
    probe.zstp = &probe.WIN;
    probe.player = PlayMode::pR;
    probe.current = 1;
    probe.playhead = 1;
    std::string shown;
    for (int i = 1; i <= 4; ++i) {
        probe.step = i;
        stepAnimation(probe);
        // Each step adds a pair, the index shown in WIN and the one shown in IDL, where -1 means
        // that no frame of that set is visible. This also proves that the old set is hidden after
        // the switch.
        shown += std::to_string(shownIndex(probe.WIN)) + "/" +
                 std::to_string(shownIndex(probe.IDL)) + " ";
    }
    // WIN 1, WIN 0, then the release step shows IDL[1] and the idle play goes on.
    EXPECT_EQ(shown, "1/-1 0/-1 -1/1 -1/2 ");
    ASSERT_EQ(probe.releases.size(), 1u);
    // WIN has two frames and starts at 1, so the release falls on step 2 * 2 - 1 = 3.
    EXPECT_EQ(probe.releases[0].step, 3);
}

TEST(PlayStep, HiddenStoppedAndFramelessActorsAreLeftAlone) {
    ScriptedRandom random;
    auto setUp = [&](Probe& p) {
        addFrames(p, p.IDL, 3);
        p.zstp = &p.IDL;
        p.current = 2;
        p.playhead = 1;
        // The shown frame differs from current, which is 2, so a step that wrongly went ahead
        // would show frame 2 and be noticed.
        p.showIdleFrame(1);
    };
    Probe hidden(true);
    setUp(hidden);
    hidden.visible = false;
    EXPECT_FALSE(stepAnimation(hidden));
    EXPECT_EQ(hidden.current, 2);
    EXPECT_EQ(shownIndex(hidden.IDL), 1);

    Probe frozen(true);
    setUp(frozen);
    frozen.playhead = 0;
    EXPECT_FALSE(stepAnimation(frozen));
    EXPECT_EQ(shownIndex(frozen.IDL), 1);

    Probe empty(true);
    // The set has no frames, so there is nothing to index; the step must return false and leave
    // current at 0.
    empty.zstp = &empty.IDL;
    empty.playhead = 1;
    EXPECT_FALSE(stepAnimation(empty));
    EXPECT_EQ(empty.current, 0);
}

TEST(PlayStep, FirstStepAfterInitShowsTheSameFrameAgain) {
    ScriptedRandom random({0, 0, 0, 0, 0, 0, 0, 0, 0.4, 0.5});
    FormSpec moving;
    moving.mob = 2;
    Actor actor("Sheep_", moving);
    addFrames(actor, actor.IDL, 4);
    actor.attach(nullptr, &random);
    actor.init();
    ASSERT_EQ(actor.current, 2);
    EXPECT_EQ(shownIndex(actor.IDL), 2);
    stepAnimation(actor);
    // A step shows the frame at current and then advances. init has already shown frame 2 but left
    // current at 2, so the first step repeats it and only the second reaches frame 3.
    EXPECT_EQ(shownIndex(actor.IDL), 2);
    stepAnimation(actor);
    EXPECT_EQ(shownIndex(actor.IDL), 3);
}

}  // namespace
}  // namespace wh
