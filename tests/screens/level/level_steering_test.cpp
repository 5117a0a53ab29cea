/*
 * Drives the dog's steering by arrow keys, pointer pad and tilt, and compares the step it stores
 * for each axis and the way the dog faces. Every test starts from Steered, which runs the level
 * through its set-up with a chosen dog speed and the dog facing left. Input then goes in through
 * the run's dispatch calls, or for the gear button straight to its handler, and the result is read
 * back from the screen's steering state. That state outlives a single input, so tests that reuse
 * one run depend on the order of their cases or put the facing back themselves.
 */
#include "level_harness.h"

namespace wh::test {
namespace {

// A level whose dog steps `mob` units a frame before the device factor (5: the level dog,
// 4: the slow level dog).
struct Steered : LevelRun {
    // The order matters: mob has to be written after the first two frames and before the third,
    // because the third copies it into the steering speed. A later write would leave the old speed
    // in use.
    Steered(int mob, std::string control = "keys", int w = 480, int h = 320)
        : LevelRun(w, h, std::move(control)) {
        frames(2);  // Register, Render
        hero().mob = mob;
        frames(1);  // Setup places the dog and takes its speed
        // A known start facing lets a case tell "turned right" from "left as it was". The sign of
        // scaleX is reset along with it, so that the picture and qstp agree.
        hero().qstp = Facing::L;
        hero().scaleX = std::abs(hero().scaleX);
    }
    std::tuple<int, int, std::string> steps() {
        return {screen->view().steering->KEY.xstp, screen->view().steering->KEY.ystp,
                std::string(text(hero().qstp))};
    }
};

// 720 by 480 is 1.5 times the 480 by 320 stage: 4 * 1.5 = 6, and 5 * 1.5 = 7.5, which becomes the
// whole step 8.
TEST(Steering, SpeedIsTheFormsSpeedAtTheDeviceFactor) {
    struct Case {
        int mob, w, h, speed;
    };
    for (Case c :
         {Case{5, 480, 320, 5}, Case{4, 480, 320, 4}, Case{5, 720, 480, 8}, Case{4, 720, 480, 6}}) {
        Steered run(c.mob, "keys", c.w, c.h);
        EXPECT_EQ(run.screen->view().steering->speed, c.speed) << c.mob << " at " << c.w;
    }
}

// Presses and releases add up on each axis. For +37, +39, -37 at speed 5, x goes -5, 0, 5, and
// only the last change turns the dog to the right.
TEST(Steering, ArrowKeysAloneAndTogether) {
    // Each step: +code presses, -code releases.
    struct Case {
        int mob;
        std::vector<int> script;
        int x, y;
        const char* facing;
    };
    const std::vector<Case> cases = {
        {5, {+39}, 5, 0, "R"},
        {5, {+37}, -5, 0, "L"},
        {5, {+38}, 0, -5, "L"},
        {5, {+39, +39, +39}, 5, 0, "R"},  // repeats of a held arrow count once
        {5, {+37, +39}, 0, 0, "L"},       // left and right cancel; the facing stays
        {5, {+37, +39, -37}, 5, 0, "R"},  // releasing one steps the other way
        {5, {+38, +39}, 5, -5, "R"},      // a diagonal
        {5, {+39, +40}, 5, 5, "R"},
        {4, {+39, +40}, 4, 4, "R"},  // the slow dog
        {4, {+37}, -4, 0, "L"},
        {5, {+65, +13, +0, +9}, 0, 0, "L"},  // other keys change nothing
        {5, {+37, +38, -37}, 0, -5, "L"},    // up stays held after left is let go
        {5, {+37, +38, -37, +37}, -5, -5, "L"},
    };
    for (const Case& c : cases) {
        // A new run for each case, since a key still held from the case before would count as a
        // repeat.
        Steered run(c.mob);
        for (int k : c.script) {
            // Zero has no negative, so it counts as a press; the case with other keys uses it as a
            // key code.
            if (k >= 0) {
                run.input.dispatchKeyDown(k);
            } else {
                run.input.dispatchKeyUp(-k);
            }
        }
        EXPECT_EQ(run.steps(), std::make_tuple(c.x, c.y, std::string(c.facing)))
            << "case starting " << c.script.front() << " of " << c.script.size();
    }
}

// Going to the background forgets the held arrow. If it did not, the late release of Left would
// add 5 to x and give (5, -5) instead of (0, -5).
TEST(Steering, AKeyHeldThroughAPauseGivesNoStepBackWhenReleased) {
    Steered run(5);
    run.input.dispatchKeyDown(keys::Left);
    run.background(500);
    run.input.dispatchKeyDown(keys::Up);
    run.input.dispatchKeyUp(keys::Left);
    EXPECT_EQ(run.steps(), std::make_tuple(0, -5, std::string("L")));
}

// No key-up is sent between the three key-downs. Each one works as a full press: pick up, let go,
// pick up again.
TEST(Steering, HoldingTheSpaceBarPressesTheActionButtonAtEveryRepeat) {
    Steered run(5);
    run.frames(1);
    Actor* sheep = run.sheep()[0];
    run.hero().x = sheep->x;
    run.hero().y = sheep->y;
    std::vector<bool> carried;
    for (int i = 0; i < 3; ++i) {
        run.input.dispatchKeyDown(keys::Space);
        carried.push_back(run.screen->Glued() == sheep);
    }
    EXPECT_EQ(carried, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(run.plays("ButtonHit"), 3);
}

TEST(Steering, PadAnglesBySector) {
    struct Case {
        int mob;
        double dx, dy;
        int x, y;
        const char* facing;
        // Stage y grows downward, so a finger below the anchor gives a positive angle. For (30,
        // -10) the angle is -18.4, shown as -18, and the steps are 5 * 0.95 = 4.74, so 5, and 5 *
        // -0.32 = -1.58, so -2.
        double rotation;  // the pad turned toward the finger, whole degrees
    };
    const std::vector<Case> cases = {
        {5, 30, 0, 5, 0, "R", 0},
        {5, 300, 0, 5, 0, "R", 0},  // the distance does not matter
        {5, 0, 0, 5, 0, "R", 0},    // on the anchor: straight right
        {5, 0, -30, 0, -5, "L", -90},
        {5, 0, 30, 0, 5, "L", 90},  // up and down keep the facing
        {5, 20, 20, 4, 4, "R", 45},
        {4, 20, 20, 3, 3, "R", 45},  // 45 degrees down and right
        {4, 30, 0, 4, 0, "R", 0},
        {5, -20, 20, -4, 4, "L", 135},  // 135 degrees
        {5, -20, -20, -4, -4, "L", -135},
        {5, 30, -10, 5, -2, "R", -18},
    };
    for (const char* mode : {"keys", "touch"}) {
        // Both runs serve every case of the mode, one for each dog speed, so each case begins by
        // undoing what the last one left behind.
        Steered five(5, mode), four(4, mode);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(c.dx) + "," +
                         std::to_string(c.dy));
            Steered& run = c.mob == 5 ? five : four;
            const bool keys = std::string(mode) == "keys";
            // Sends the same gesture as mouse or touch, whichever the mode listens to. The touch
            // id is always 7, so press, move and release belong to one finger.
            auto pointer = [&](MouseKind kind, TouchPhase phase, double x, double y) {
                if (keys) {
                    run.input.dispatchMouse(kind, x, y);
                } else {
                    run.input.dispatchTouch(phase, 7, x, y);
                }
            };
            const double ax = 150, ay = 200;
            const Actor& pad = run.actor("dpad");
            // Its last animation cut off on the way back: held down till it turns, then let go.
            pointer(MouseKind::Down, TouchPhase::Begin, ax, ay);
            // Runs until the pad's animation plays backward, for at most 64 frames. The two
            // assertions after it make sure it stopped partway; otherwise finding it at 0 after
            // the next press would prove nothing.
            for (int i = 0; i < 64 && pad.playhead != -1; ++i) run.frame();
            ASSERT_EQ(pad.playhead, -1);
            ASSERT_GT(pad.current, 0);
            pointer(MouseKind::Up, TouchPhase::End, ax, ay);
            // The case before may have left the dog facing right, and straight up or down keeps
            // whatever facing it finds.
            run.hero().qstp = Facing::L;
            run.hero().scaleX = std::abs(run.hero().scaleX);
            pointer(MouseKind::Down, TouchPhase::Begin, ax, ay);
            // The pad's animation starts again from the beginning at the press.
            EXPECT_EQ(pad.current, 0);
            EXPECT_EQ(pad.playhead, 1);
            pointer(MouseKind::Move, TouchPhase::Move, ax + c.dx, ay + c.dy);
            EXPECT_EQ(run.steps(), std::make_tuple(c.x, c.y, std::string(c.facing)));
            EXPECT_TRUE(pad.visible);
            // The pad is drawn at the finger and not at the anchor: for dx = 30 it stands at x =
            // 180.
            EXPECT_EQ(pad.x, ax + c.dx);
            EXPECT_EQ(pad.rotation, c.rotation);
            EXPECT_TRUE(run.looping("FootSteps"));
            pointer(MouseKind::Up, TouchPhase::End, ax + c.dx, ay + c.dy);
            EXPECT_EQ(run.screen->view().steering->KEY.xstp, 0);
            EXPECT_EQ(run.screen->view().steering->KEY.ystp, 0);
            EXPECT_FALSE(pad.visible);
            EXPECT_FALSE(run.looping("FootSteps"));
        }
    }
}

// Finger 2 moves straight up, which would give (0, -5) if the pad followed it. The step stays (5,
// 0) and the anchor stays at 150, where finger 1 came down.
TEST(Steering, ASecondFingerLeavesThePadAloneAndCanPressTheActionButton) {
    Steered run(5, "touch");
    run.frames(1);
    Actor* sheep = run.sheep()[0];
    run.hero().x = sheep->x;
    run.hero().y = sheep->y;
    run.input.dispatchTouch(TouchPhase::Begin, 1, 150, 200);
    run.input.dispatchTouch(TouchPhase::Move, 1, 180, 200);
    run.input.dispatchTouch(TouchPhase::Begin, 2, 100, 100);
    run.input.dispatchTouch(TouchPhase::Move, 2, 100, 50);
    EXPECT_EQ(run.steps(), std::make_tuple(5, 0, std::string("R")));
    EXPECT_EQ(run.screen->view().steering->touchX, 150);
    const Point action = run.stagePoint(run.actor("btn_action"));
    run.input.dispatchTouch(TouchPhase::Begin, 3, action.x, action.y);
    EXPECT_EQ(run.screen->Glued(), sheep);
    run.input.dispatchTouch(TouchPhase::End, 2, 100, 50);
    EXPECT_EQ(run.screen->view().steering->KEY.xstp, 5);  // only the tracked finger ends the pad
}

// The first reading whose y is not 0 becomes the rest position and gives no step itself. Later
// readings are measured from it, until a pause sets ytilt back to 0.
TEST(Steering, TiltCalibratesAtTheFirstReadingAfterEveryResume) {
    Steered run(5, "gyro");
    LevelScreen& s = *run.screen;
    EXPECT_TRUE(run.looping("FootSteps"));  // the tilt mode walks from the start
    run.input.dispatchAccelerometer({0.2, 0.0, 1});
    EXPECT_EQ(s.view().steering->ytilt, 0);  // a y of exactly 0 leaves it uncalibrated
    run.input.dispatchAccelerometer({0.2, 0.4, 1});
    EXPECT_EQ(s.view().steering->ytilt, 0.4);
    EXPECT_EQ(run.steps(), std::make_tuple(0, 0, std::string("L")));
    struct Case {
        double x, y;
        int sx, sy;
        const char* facing;
    };
    // With rest at 0.4, a y of 0.1 is -0.3 and walks up, and 0.7 is +0.3 and walks down. Positive
    // x walks left, so (0.3, 0.1) is a diagonal of 5 * 0.707 = 3.54, rounded to 4 on each axis.
    // The order counts: the two vertical cases keep the "R" of the case before them.
    for (Case c : {Case{0, 0.4, -5, 0, "L"}, Case{-0.5, 0.4, 5, 0, "R"}, Case{0, 0.1, 0, -5, "R"},
                   Case{0, 0.7, 0, 5, "R"}, Case{0.3, 0.1, -4, -4, "L"}}) {
        run.input.dispatchAccelerometer({c.x, c.y, 1});
        EXPECT_EQ(run.steps(), std::make_tuple(c.sx, c.sy, std::string(c.facing)))
            << c.x << "," << c.y;
    }
    run.background(100);
    EXPECT_EQ(s.view().steering->ytilt, 0);
    EXPECT_EQ(run.steps(), std::make_tuple(0, 0, std::string("L")));
    // Resuming must not start a second walking loop over the first.
    EXPECT_EQ(run.audio.loopsPlaying().size(), 1u);
}

// The handler is called directly with each source. SCREENSTATE is false after set-up, so it turns
// true only where the press was accepted: touch in the touch mode, mouse in the other two. Each
// pair gets its own run, because an accepted press would spoil the next check.
TEST(Steering, ButtonsAnswerTouchesInTheTouchModeAndClicksOtherwise) {
    for (const char* mode : {"touch", "keys", "gyro"}) {
        SCOPED_TRACE(mode);
        const bool touchMode = std::string(mode) == "touch";
        for (auto source : {PointerEvent::Source::Touch, PointerEvent::Source::Mouse}) {
            Steered run(5, mode);
            PointerEvent press;
            press.source = source;
            run.actor("btn_gear").onPointer(press);
            EXPECT_EQ(run.screen->view().SCREENSTATE,
                      touchMode == (source == PointerEvent::Source::Touch));
        }
    }
}

}  // namespace
}  // namespace wh::test
