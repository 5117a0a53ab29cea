#include "level_harness.h"

namespace wh::test {
namespace {

int listed(const std::vector<Actor*>& list, const Actor* a) {
    return static_cast<int>(std::count(list.begin(), list.end(), a));
}

TEST(LevelRules, PickUpCarryDropAndPen) {
    LevelRun run;
    run.setUp(1);
    LevelScreen& s = *run.screen;
    // Nothing in reach: the press sounds, nothing is carried.
    run.putHero(420, 330);
    run.key(keys::Space);
    EXPECT_EQ(s.Glued(), nullptr);
    EXPECT_EQ(run.plays("ButtonHit"), 1);
    EXPECT_EQ(run.plays("SheepBlah"), 0);

    Actor* first = run.sheep()[0];
    run.hero().x = first->x + 10;
    run.hero().y = first->y - 5;
    run.key(keys::Space);
    EXPECT_EQ(s.Glued(), first);
    EXPECT_EQ(run.plays("SheepBlah"), 1);
    run.frame();  // standing: the sheep sits on the dog's origin
    EXPECT_EQ(first->x, std::trunc(run.hero().x));
    EXPECT_EQ(first->y, std::trunc(run.hero().y));

    // Dropped outside the pen it stays listed and can be picked up again.
    run.key(keys::Space);
    EXPECT_EQ(s.Glued(), nullptr);
    EXPECT_EQ(run.sheep().size(), 4u);
    run.key(keys::Space);
    EXPECT_EQ(s.Glued(), first);

    // The pen test is made at the sheep, one step ahead of a walking dog: at the gate the dog
    // stays outside the pen while the sheep it carries is already in.
    run.putHero(761, 135);
    run.input.dispatchKeyDown(keys::Right);
    run.frame();
    run.input.dispatchKeyUp(keys::Right);
    EXPECT_FALSE(s.inShape(s.goal(), run.hero().x, run.hero().y));
    EXPECT_EQ(first->x, std::trunc(run.hero().x + s.view().steering->speed));
    run.key(keys::Space);
    EXPECT_EQ(s.Glued(), nullptr);
    EXPECT_EQ(run.sheep().size(), 3u);
    EXPECT_EQ(run.plays("MagicChime"), 1);
    // A penned sheep cannot be picked up again.
    run.hero().x = first->x;
    run.hero().y = first->y;
    run.key(keys::Space);
    EXPECT_NE(s.Glued(), first);
}

TEST(LevelRules, TwoSheepInReachTheFirstListedIsTaken) {
    LevelRun run;
    run.setUp(1);
    Actor* a = run.sheep()[0];
    Actor* b = run.sheep()[1];
    b->x = a->x + 4;
    b->y = a->y;
    run.hero().x = a->x + 2;
    run.hero().y = a->y;
    run.key(keys::Space);
    EXPECT_EQ(run.screen->Glued(), a);
}

TEST(LevelRules, WinStoresTheTimeUsedCountsUpAndOpensThePanels) {
    LevelRun run;
    run.setUp(40);
    LevelScreen& s = *run.screen;
    run.penAll();
    const int left = s.view().clock->ticker_time;
    EXPECT_GT(left, 5000);
    EXPECT_EQ(left, s.view().clock->ticker_current);
    EXPECT_EQ(s.APPSTATE, AppState::GAME_SAVE);
    EXPECT_TRUE(s.view().SCREENSTATE);
    EXPECT_FALSE(s.view().clock->running());
    EXPECT_EQ(run.record.level[0].clock, 6000 - left);
    EXPECT_EQ(run.record.level[0].score, left);
    EXPECT_EQ(run.record.score, 1 + left);
    EXPECT_EQ(run.record.avail, 2);
    EXPECT_TRUE(s.view().panels.hud_score->visible);
    EXPECT_FALSE(s.view().panels.hud_game->visible);
    EXPECT_EQ(run.actor("clock").parent(), s.view().panels.hud_score);
    EXPECT_EQ(run.actor("clock3").parent(), s.view().panels.hud_score);

    // The save frame runs no Engine; the count-up follows, then the pause panel.
    run.frame();
    EXPECT_EQ(run.saves, 1);
    EXPECT_EQ(s.view().clock->ticker_time, left);
    // No hit or time-out can end the won attempt in a loss.
    s.Heart_Loose();
    s.Heart_Loose();
    run.timer.advance(120000);
    EXPECT_FALSE(s.view()._isDead);
    int frames = 0;
    while (!s.view().panels.hud_pause->visible && frames < 100) {
        run.frame();
        ++frames;
    }
    const int thousands = left / 1000, hundreds = left / 100 % 10, tens = left / 10 % 10;
    EXPECT_EQ(frames, thousands + hundreds + tens + left % 10 + 1);
    EXPECT_EQ(s.view().clock->ticker_score, left);
    EXPECT_EQ(run.row("score"), std::to_string(left).substr(0, 4));
    EXPECT_EQ(run.row("clock"), (std::to_string(6000 - left) + "____").substr(0, 4));
    EXPECT_FALSE(s.view()._isDead);

    // Play goes on to the quiz or the next level once its press animation has run back.
    run.frames(8);  // the panel's opening animations
    run.click(run.actor("btn_play"));
    run.frames(7);
    EXPECT_EQ(s.APPSTATE, AppState::GAME_PLAY);
    run.frame();
    EXPECT_EQ(s.APPSTATE, AppState::GAME_CONTINUE);
}

TEST(LevelRules, WinOnAnOlderLevelLeavesAvail) {
    LevelRun run;
    run.record.avail = 5;
    run.setUp(2);
    run.penAll();
    EXPECT_EQ(run.record.avail, 5);
}

TEST(LevelRules, WinningTheLastLevelLeavesAvailAtTheLastLevel) {
    LevelRun run;
    run.record.avail = 62;
    run.screen->req = "62";
    run.setUp(2);
    run.penAll();
    ASSERT_TRUE(run.screen->view()._isWon);
    EXPECT_EQ(run.record.avail, 62);
}

// Level 1 with one more sheep, of the wandering form of level 62, on open ground.
struct WanderingSheepRun : LevelRun {
    WanderingSheepRun() {
        std::string error;
        std::unique_ptr<Actor> made =
            makeCastActor({"Sheep", "Sheep_", "wandering_steady", {}}, error);
        auto area = Shape::rectangle(-8, -8, 16, 16, Paint::solid(0xff000000u));
        area->name = "barrier";
        made->addChild(std::move(area));
        wanderer = screen->addChild(std::move(made));
        setUp(1);
        const Point open = mapPoint(420, 330);
        wanderer->x = open.x;
        wanderer->y = open.y;
    }
    Actor* wanderer = nullptr;
};

TEST(LevelRules, AWanderingSheepWandersIsHarmlessAndIsPennedLikeTheOthers) {
    WanderingSheepRun run;
    LevelScreen& s = *run.screen;
    Actor& sheep = *run.wanderer;
    const Scene& sc = *s.view().scene;
    EXPECT_EQ(listed(sc.reg_mobile, &sheep), 1);
    EXPECT_EQ(listed(sc.reg_dynamic, &sheep), 1);
    EXPECT_EQ(listed(sc.reg_sheep, &sheep), 1);
    EXPECT_EQ(run.sheep().size(), 5u);
    // It walks its own step over the standing map.
    sheep.xstp = 1;
    sheep.ystp = -1;
    const Point before{sheep.x, sheep.y};
    run.frames(3);
    EXPECT_EQ(sheep.x, before.x + 3);
    EXPECT_EQ(sheep.y, before.y - 3);
    // The dog on it: no hit, no sound, no immunity.
    const size_t sounds = run.audio.events().size();
    for (int i = 0; i < 5; ++i) {
        run.hero().x = sheep.x;
        run.hero().y = sheep.y;
        run.frame();
    }
    EXPECT_EQ(s.view().healthbar, 1);
    EXPECT_EQ(run.hero().STATE, ActorState::IDL);
    EXPECT_EQ(sheep.busy, 0);
    EXPECT_EQ(run.audio.events().size(), sounds);
    // Picked up, carried into the pen and dropped: penned.
    run.key(keys::Space);
    ASSERT_EQ(s.Glued(), &sheep);
    run.putHero(870, 130);
    run.frame();
    run.key(keys::Space);
    EXPECT_EQ(s.Glued(), nullptr);
    EXPECT_EQ(listed(sc.reg_sheep, &sheep), 0);
    EXPECT_EQ(run.sheep().size(), 4u);
}

TEST(LevelRules, CountUpFrameCounts) {
    struct Case {
        int left, frames;  // frames until the pause panel shows
    };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{345, 13}, Case{1234, 11}, Case{5987, 30}}) {
        SCOPED_TRACE(c.left);
        LevelRun run;
        run.setUp(1);
        LevelScreen& s = *run.screen;
        s.forTestCountUp(c.left);
        int frames = 0;
        while (!s.view().panels.hud_pause->visible && frames < 100) {
            run.frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(s.view().clock->ticker_score, c.left);
    }
}

TEST(LevelRules, TimeOutLosesAndRefusesGoingOnFromTheNewestLevel) {
    for (int avail : {1, 3}) {
        SCOPED_TRACE(avail);
        LevelRun run;
        run.record.avail = avail;
        run.setUp(10);
        LevelScreen& s = *run.screen;
        EXPECT_FALSE(s.view().clock->_isTicking);
        run.timer.advance(59000);
        run.frame();
        EXPECT_TRUE(s.view().clock->_isTicking);  // the last ten seconds tick
        EXPECT_TRUE(run.looping("TickTock"));
        EXPECT_EQ(run.actor("clock").playhead, 1);
        run.timer.advance(2000);
        run.frame();
        EXPECT_TRUE(s.view()._isDead);
        EXPECT_TRUE(s.view().SCREENSTATE);
        EXPECT_EQ(run.row("clock"), "0___");
        EXPECT_FALSE(run.looping("TickTock"));
        EXPECT_EQ(run.plays("Explode"), 1);
        EXPECT_EQ(run.hero().STATE, ActorState::DIE);
        EXPECT_EQ(listed(s.view().scene->reg_fixed, &run.hero()), 1);
        EXPECT_TRUE(s.view().panels.hud_pause->visible);
        EXPECT_FALSE(run.actor("btn_action").visible);
        EXPECT_EQ(run.actor("no_play").visible, avail == 1);
        EXPECT_EQ(run.actor("btn_play").visible, avail != 1);
        EXPECT_EQ(run.record.level[0].clock, 6000);  // a loss changes no record
        // The death animation runs on while held, then the dog is hidden.
        run.frames(10);
        EXPECT_FALSE(run.hero().visible);
        run.click(run.actor(avail == 1 ? "btn_replay" : "btn_play"));
        run.frames(8);
        EXPECT_EQ(s.APPSTATE, avail == 1 ? AppState::GAME_REPLAY : AppState::GAME_CONTINUE);
    }
}

// Level 1 two frames into play, for the spare heart's rules.
struct HeartRun : LevelRun {
    HeartRun() { setUp(2); }
    Actor& heart() { return onField("heart"); }
    // One frame of play with the heart put on the dog, where the dog catches it once it may.
    void frameWithHeartOnDog() {
        heart().x = hero().x;
        heart().y = hero().y;
        frame();
    }
    // How often the heart stands in the all, dynamic and mobile registries, in that order.
    std::vector<int> heartListings() {
        const Scene& sc = *screen->view().scene;
        return {listed(sc.reg_, &heart()), listed(sc.reg_dynamic, &heart()),
                listed(sc.reg_mobile, &heart())};
    }
};

TEST(LevelRules, SpareHeartLostCaughtAndLostAgainThenTheDogIsLost) {
    HeartRun run;
    LevelScreen& s = *run.screen;
    Actor& heart = run.heart();

    const Actor& life = run.actor("life");
    ASSERT_EQ(life.playhead, 0);  // at rest
    s.Heart_Loose();
    EXPECT_EQ(s.view().healthbar, 0);
    EXPECT_EQ(run.hero().STATE, ActorState::HRT);
    // The life icon pulses once, from its second frame.
    EXPECT_EQ(life.current, 1);
    EXPECT_EQ(life.playhead, 1);
    EXPECT_TRUE(heart.visible);
    EXPECT_EQ(heart.x, run.hero().x);
    EXPECT_EQ(heart.busy, 32);
    EXPECT_EQ(run.heartListings(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(run.actor("health").visual, run.actor("health").IDL[0]);

    // Untouchable for 32 frames in play although it stays on the dog.
    for (int i = 0; i < 32; ++i) {
        run.frameWithHeartOnDog();
        ASSERT_EQ(s.view().healthbar, 0) << "frame " << i;
    }
    ASSERT_EQ(life.playhead, 0);  // the pulse is over
    run.frameWithHeartOnDog();
    EXPECT_EQ(s.view().healthbar, 1);
    EXPECT_EQ(life.playhead, 1);  // and pulses again at the catch
    EXPECT_EQ(run.plays("Blip"), 1);
    EXPECT_EQ(run.actor("health").visual, run.actor("health").IDL[1]);
    run.frames(8);  // the catch animation ends: held again, in no registry
    EXPECT_FALSE(heart.visible);
    EXPECT_EQ(run.heartListings(), (std::vector<int>{0, 0, 0}));

    s.Heart_Loose();
    EXPECT_EQ(s.view().healthbar, 0);
    EXPECT_TRUE(heart.visible);
    s.Heart_Loose();
    EXPECT_TRUE(s.view()._isDead);
    EXPECT_EQ(run.actor("health").visual, nullptr);
    EXPECT_EQ(run.plays("Explode"), 1);
    s.Heart_Loose();  // nothing after the loss: one death, one explosion
    EXPECT_EQ(run.plays("Explode"), 1);
    EXPECT_EQ(listed(s.view().scene->reg_fixed, &run.hero()), 1);
}

TEST(LevelRules, KnockOutDuringTheCatchListsTheHeartOnceAndAddsNoLife) {
    HeartRun run;
    LevelScreen& s = *run.screen;
    Actor& heart = run.heart();
    s.Heart_Loose();
    for (int i = 0; i < 33; ++i) run.frameWithHeartOnDog();
    ASSERT_EQ(s.view().healthbar, 1);  // caught; its catch animation plays
    s.Heart_Loose();                   // knocked out again before the animation ends
    EXPECT_EQ(s.view().healthbar, 0);
    EXPECT_EQ(heart.zstp, &heart.IDL);
    EXPECT_EQ(heart.busy, 32);
    run.frames(40);
    EXPECT_EQ(run.heartListings(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(heart.visible) << "out and running";
    EXPECT_LE(s.view().healthbar, 1);
    // The knock-out took the caught heart's life back, and no catch is left over to add one.
    EXPECT_EQ(s.view().healthbar, 0);
    EXPECT_EQ(run.actor("health").visual, run.actor("health").IDL[0]);
    // Caught once more, it gives exactly one life back and leaves the registries.
    for (int i = 0; i < 40 && s.view().healthbar == 0; ++i) run.frameWithHeartOnDog();
    EXPECT_EQ(s.view().healthbar, 1);
    run.frames(40);
    EXPECT_EQ(s.view().healthbar, 1);
    EXPECT_EQ(run.heartListings(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(heart.visible);
}

TEST(LevelRules, AHitPensACarriedSheepInsideThePenBeforeTheHealthStep) {
    LevelRun run;
    run.setUp(1);
    LevelScreen& s = *run.screen;
    Actor* sheep = run.sheep()[0];
    run.hero().x = sheep->x;
    run.hero().y = sheep->y;
    run.key(keys::Space);
    run.putHero(870, 130);
    run.frame();
    s.Heart_Loose();
    EXPECT_EQ(s.Glued(), nullptr);
    EXPECT_EQ(run.sheep().size(), 3u);
    EXPECT_EQ(s.view().healthbar, 0);
    // Outside the pen the sheep is only dropped.
    Actor* next = run.sheep()[0];
    run.hero().x = next->x;
    run.hero().y = next->y;
    run.key(keys::Space);
    s.Heart_Loose();
    EXPECT_EQ(s.Glued(), nullptr);
    EXPECT_EQ(run.sheep().size(), 3u);
    EXPECT_TRUE(s.view()._isDead);
}

TEST(LevelRules, BombBlastHurtsOnlyWhenItReachesTheDog) {
    LevelRun run;
    run.setUp(1);
    LevelScreen& s = *run.screen;
    auto far = Shape::rectangle(run.hero().x + 200, run.hero().y, 10, 10, Paint::solid(0xff000000));
    s.addChild(std::move(far));
    s.Bomb_Check(*s.childAt(s.numChildren() - 1));
    EXPECT_EQ(s.view().healthbar, 1);
    auto near =
        Shape::rectangle(run.hero().x - 5, run.hero().y - 5, 10, 10, Paint::solid(0xff000000));
    s.addChild(std::move(near));
    s.Bomb_Check(*s.childAt(s.numChildren() - 1));
    EXPECT_EQ(s.view().healthbar, 0);
}

TEST(LevelRules, ScoreAndClockRows) {
    LevelRun run;
    run.setUp(1);
    run.screen->Score_Set(25);
    EXPECT_EQ(run.row("score"), "25__");
    run.screen->Score_Set(12345);
    EXPECT_EQ(run.row("score"), "1234");
    run.screen->Clock_Set(950);
    EXPECT_EQ(run.row("clock"), "950_");
}

}  // namespace
}  // namespace wh::test
