// Whole attempts at level 1 steered with the arrow keys and the space bar, frame by frame: an
// autopilot finds its way around the walls on a grid and herds every sheep into the pen.

#include "autopilot.h"
#include "level_harness.h"
#include "tests/support/scratch_dir.h"

namespace wh::test {
namespace {

// Turns a stage position into the map units the autopilot steers by. With scale 2 and the barrier
// at x -100, an actor at x 300 is at (300 + 100) / 2 = 200 on the map. The result depends on where
// the barrier is now, so it is worked out anew for each sheep.
Point onMap(LevelRun& run, const Actor& a) {
    const double s = run.record.scales;
    return {(a.x - run.screen->view().barrier->x) / s, (a.y - run.screen->view().barrier->y) / s};
}

TEST(LevelPlaythrough, HerdsEverySheepIntoThePenAndWins) {
    for (auto [w, h] : {std::pair{480, 320}, std::pair{1280, 720}}) {
        SCOPED_TRACE(w);
        LevelRun run(w, h);
        const test::ScratchDir scratch("wh_level_playthrough_" + std::to_string(w));
        const auto& documents = scratch.path;
        // A failing ASSERT leaves the test before the removal at its end, so whatever such a run
        // left behind is cleared first.
        std::filesystem::remove_all(documents);
        run.saveFile = std::make_unique<SaveFile>(documents);
        run.setUp(1);
        Autopilot pilot(
            *run.screen, [&run] { run.frame(); },
            [&run](int code, bool down) {
                if (down) {
                    run.input.dispatchKeyDown(code);
                } else {
                    run.input.dispatchKeyUp(code);
                }
            });
        const Point pen{880, 130};
        int penned = 0;
        while (!run.sheep().empty()) {
            Actor* sheep = run.sheep().front();
            ASSERT_TRUE(pilot.goTo(onMap(run, *sheep))) << "sheep " << penned;
            run.key(keys::Space);
            ASSERT_EQ(run.screen->Glued(), sheep);
            // Read before the drop, because penning takes the sheep off the list.
            const bool last = run.sheep().size() == 1;
            ASSERT_TRUE(pilot.goTo(pen));
            run.key(keys::Space);
            ++penned;
            if (last) break;
        }
        // This counts drops: a sheep dropped outside the pen stays listed, is fetched again and
        // pushes the count past 4.
        EXPECT_EQ(penned, 4);
        LevelScreen& s = *run.screen;
        ASSERT_TRUE(s.view()._isWon);
        const int left = s.view().clock->ticker_time;
        EXPECT_GT(left, 0);
        // Enough for the save frame and the longest count-up, which takes one frame per digit step
        // and one more: 5999 left needs 5 + 9 + 9 + 9 + 1 = 33.
        run.frames(60);
        EXPECT_EQ(run.saves, 1);
        EXPECT_TRUE(s.view().panels.hud_pause->visible);
        EXPECT_EQ(s.view().clock->ticker_score, left);
        // The save file holds the win.
        CapturingTrace trace;
        SaveFile::ReadResult saved = SaveFile(documents).read(trace);
        ASSERT_TRUE(saved.record.has_value());
        EXPECT_EQ(saved.record->avail, 2);
        EXPECT_EQ(saved.record->level[0].clock, 6000 - left);
        EXPECT_EQ(saved.record->level[0].score, left);
        EXPECT_EQ(saved.record->score, 1 + left);
        std::filesystem::remove_all(documents);
    }
}

TEST(LevelPlaythrough, StandingStillTillTheClockRunsOutLoses) {
    LevelRun run;
    run.setUp(1);
    int frames = 0;
    // The clock's 60 seconds at 32 frames each make 1920 frames. The extra 10 end the loop if the
    // clock never runs out, and 1930 then fails the check on the frame count.
    while (!run.screen->view()._isDead && frames < 60 * 32 + 10) {
        run.frame();
        ++frames;
    }
    EXPECT_TRUE(run.screen->view()._isDead);
    EXPECT_NEAR(frames, 60 * 32, 2);
    EXPECT_EQ(run.row("clock"), "0___");
    EXPECT_EQ(run.saves, 0);
    EXPECT_EQ(run.record.avail, 1);
    EXPECT_TRUE(run.actor("no_play").visible);
}

}  // namespace
}  // namespace wh::test
