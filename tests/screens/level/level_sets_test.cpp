// The shipped packages of the level sets, played headless: level 2's slower dog and level 62,
// the last level, with its wandering sheep.

#include <algorithm>

#include "level_bot.h"

namespace wh::test {
namespace {

// At 480 by 320 the step equals the dog's own speed, 4. Two arrows held together give the full 4
// on both axes, while the pad splits the 4 by its angle.
TEST(LevelTwo, TheSlowDogStepsFourUnitsAFrameAtFactorOne) {
    LevelRun run(480, 320, "keys", "level_2");
    ASSERT_TRUE(run.screen);
    run.setUp(1);
    const Steering& steer = *run.screen->view().steering;
    EXPECT_EQ(steer.speed, 4);
    auto steps = [&] { return std::pair{steer.KEY.xstp, steer.KEY.ystp}; };
    run.input.dispatchKeyDown(keys::Right);
    EXPECT_EQ(steps(), std::pair(4, 0));
    run.input.dispatchKeyDown(keys::Down);
    EXPECT_EQ(steps(), std::pair(4, 4));
    run.input.dispatchKeyUp(keys::Right);
    run.input.dispatchKeyUp(keys::Down);
    // The mouse pad: straight right, then 45 degrees down and right.
    const double ax = 150, ay = 200;
    // At 45 degrees each axis gets 4 * 0.707 = 2.83, rounded to 3. Both arrows were let go before
    // this, so no key step is mixed in.
    for (auto [dx, dy, x, y] : {std::tuple{30.0, 0.0, 4, 0}, std::tuple{20.0, 20.0, 3, 3}}) {
        run.input.dispatchMouse(MouseKind::Down, ax, ay);
        run.input.dispatchMouse(MouseKind::Move, ax + dx, ay + dy);
        EXPECT_EQ(steps(), std::pair(x, y)) << dx << "," << dy;
        run.input.dispatchMouse(MouseKind::Up, ax + dx, ay + dy);
    }
    // The dog walks by those steps, and the map scrolls by the same.
    const Point before = run.heroOnMap();
    run.input.dispatchKeyDown(keys::Right);
    run.frames(10);
    EXPECT_NEAR(run.heroOnMap().x - before.x, 40, 0.01);
}

// The base class has already built the screen when avail is set, but no frame has been run yet, so
// set-up and play both see 62.
struct LastLevel : LevelRun {
    LastLevel() : LevelRun(480, 320, "keys", "level_62") { record.avail = 62; }
};

TEST(LevelSixtyTwo, SheepAreOnTheMoveFromTheFirstFrameAndWalkOnWhenLetGo) {
    LastLevel run;
    ASSERT_TRUE(run.screen);
    run.setUp(0);
    const std::vector<Actor*> sheep = run.sheep();
    ASSERT_FALSE(sheep.empty());
    std::vector<Point> start;
    for (Actor* s : sheep) {
        // Counting, instead of only finding, also catches a sheep that was registered twice.
        EXPECT_EQ(std::count(run.screen->view().scene->reg_mobile.begin(),
                             run.screen->view().scene->reg_mobile.end(), s),
                  1);
        start.push_back({s->x, s->y});
    }
    run.frame();
    for (size_t i = 0; i < sheep.size(); ++i) {
        EXPECT_TRUE(sheep[i]->x != start[i].x || sheep[i]->y != start[i].y) << "sheep " << i;
    }
    // Picked up and let go in the open: it walks on from there.
    Actor& one = *sheep.front();
    // The dog is put right on the sheep, so that the space bar picks up this one.
    run.hero().x = one.x;
    run.hero().y = one.y;
    run.key(keys::Space);
    ASSERT_EQ(run.screen->Glued(), &one);
    run.frames(2);
    run.key(keys::Space);
    ASSERT_EQ(run.screen->Glued(), nullptr);
    // Guards the checks below: they are about a sheep let go outside the goal.
    EXPECT_FALSE(run.screen->inShape(run.screen->goal(), one.x, one.y));
    const Point dropped{one.x, one.y};
    run.frames(3);
    EXPECT_TRUE(one.x != dropped.x || one.y != dropped.y);
    const std::vector<Actor*> left = run.sheep();
    EXPECT_EQ(std::count(left.begin(), left.end(), &one), 1);
}

TEST(LevelSixtyTwo, AWinLeavesAvailAtSixtyTwoAndALossRefusesGoingOn) {
    {
        LastLevel run;
        ASSERT_TRUE(run.screen);
        LevelBot::seed(run, 7);
        run.setUp(1);
        const BotResult r = LevelBot(run).play();
        ASSERT_TRUE(r.won);
        // A win elsewhere opens the next level, as level 1 raises avail to 2. Here there is none
        // to open, so 62 must stay and not become 63.
        EXPECT_EQ(run.record.avail, 62);
        EXPECT_EQ(run.record.levelRecord(62)->clock, r.timeUsed);
        run.frames(60);
        EXPECT_TRUE(run.actor("btn_play").visible);
        EXPECT_FALSE(run.actor("no_play").visible);
    }
    LastLevel run;
    run.setUp(1);
    // Nobody steers, so the level is lost. The limit of 1930 frames only ends the loop if the loss
    // never comes, and the assertion after it then fails.
    for (int f = 0; f < 60 * 32 + 10 && !run.screen->view()._isDead; ++f) run.frame();
    ASSERT_TRUE(run.screen->view()._isDead);
    EXPECT_EQ(run.record.avail, 62);
    // The buttons are checked with no further frame, so they must already be switched when _isDead
    // is set. Having avail at 62 does not bring back the play button.
    EXPECT_TRUE(run.actor("no_play").visible);
    EXPECT_FALSE(run.actor("btn_play").visible);
}

}  // namespace
}  // namespace wh::test
