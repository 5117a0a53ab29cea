#include "level_harness.h"

namespace wh::test {
namespace {

TEST(LevelFrame, TheDogWalksToTheCentreLineThenTheMapScrolls) {
    LevelRun run;  // factor 1: the centre is (240, 160)
    run.setUp(1);
    const MapStage& stage = *run.view().stage;
    run.hero().x = 238;
    const double mapX = stage.map->x;
    run.input.dispatchKeyDown(keys::Right);  // five units a frame
    run.frame();
    EXPECT_EQ(run.hero().x, 243);
    EXPECT_EQ(stage.map->x, mapX);
    run.frame();
    EXPECT_EQ(run.hero().x, 243);
    EXPECT_EQ(stage.map->x, mapX - 5);
    EXPECT_EQ(run.view().barrier->x, stage.map->x);
    EXPECT_NEAR(run.heroOnMap().x, 238 - (mapX) + 10, 1e-9);
}

TEST(LevelFrame, TheMapClampsAtItsBoundsAndTheWallsStopTheDog) {
    for (auto [w, h] : {std::pair{480, 320}, std::pair{1280, 720}}) {
        SCOPED_TRACE(w);
        LevelRun run(w, h);
        run.setUp(1);
        const MapStage& stage = *run.view().stage;
        run.putHero(420, 550);  // below the pond and the stone wall
        run.key(keys::Right);   // hold right ...
        run.input.dispatchKeyDown(keys::Right);
        for (int i = 0; i < 400; ++i) run.frame();
        EXPECT_EQ(stage.map->x, stage.map_xmin);  // the map's right edge on the screen's right edge
        const Point onMap = run.heroOnMap();
        EXPECT_LT(onMap.x, 1000 - 30);  // stopped by the hedge
        EXPECT_GT(onMap.x, 1000 - 30 - run.view().steering->speed / run.record.scales - 1);
        // Turning back, the dog first walks back to the centre line, then the map scrolls.
        run.input.dispatchKeyUp(keys::Right);
        run.input.dispatchKeyDown(keys::Left);
        run.frame();
        EXPECT_EQ(stage.map->x, stage.map_xmin);
        for (int i = 0; i < 400 && run.hero().x > run.record.centerX; ++i) run.frame();
        run.frame();
        EXPECT_GT(stage.map->x, stage.map_xmin);
        run.input.dispatchKeyUp(keys::Left);
        // Up-left into the top hedge: the dog slides along it.
        run.putHero(300, 40);
        run.input.dispatchKeyDown(keys::Up);
        run.input.dispatchKeyDown(keys::Left);
        const Point before = run.heroOnMap();
        run.frames(3);
        const Point after = run.heroOnMap();
        EXPECT_LT(after.x, before.x);
        EXPECT_GE(after.y, 30);
        run.input.dispatchKeyUp(keys::Up);
        run.input.dispatchKeyUp(keys::Left);
        // A standing dog holds one still frame of its walk; in the middle of the screen, since
        // off it the dog is hidden and not animated.
        Actor& dog = run.hero();
        dog.x = stage.square->x + w / 2.0;
        dog.y = stage.square->y + h / 2.0;
        run.frames(2);
        ASSERT_TRUE(dog.visible);
        EXPECT_EQ(dog.zstp, &dog.IDL);
        ASSERT_GE(dog.IDL.size(), 6u);
        // Frame index 5 after a forward step of the walk, 3 after a backward one.
        EXPECT_TRUE(run.hero().visual == run.hero().IDL[5] ||
                    run.hero().visual == run.hero().IDL[3]);
        EXPECT_EQ(dog.visual, dog.IDL[dog.playhead == 1 ? 5 : 3]);
        const Bitmap* still = dog.visual;
        run.frame();
        EXPECT_TRUE(run.hero().visual == run.hero().IDL[5] ||
                    run.hero().visual == run.hero().IDL[3]);
        EXPECT_EQ(dog.visual, still);
        // Stepping to and fro on the spot turns the walk back and forth; standing again, the dog
        // holds the still frame of the way the walk went last.
        for (int direction : {1, -1, 1}) {
            for (int i = 0; i < 64 && dog.playhead != direction; ++i) {
                const int arrow = i % 2 ? keys::Left : keys::Right;
                run.input.dispatchKeyDown(arrow);
                run.frame();
                run.input.dispatchKeyUp(arrow);
            }
            ASSERT_EQ(dog.playhead, direction);
            run.frame();
            EXPECT_EQ(dog.visual, dog.IDL[direction == 1 ? 5 : 3]) << direction;
        }
    }
}

TEST(LevelFrame, WanderersTurnAtTheBarrierAndFlyersOnlyAtTheAir) {
    LevelRun run;
    run.setUp(1);
    LevelScreen& s = *run.screen;
    Actor& heart = run.onField("heart");
    s.Heart_Loose();  // the heart runs: a wanderer
    auto onMapOf = [&](const Actor& a) {
        return Point{a.x - run.view().barrier->x, a.y - run.view().barrier->y};  // factor 1
    };
    auto put = [&](double mx, double my) {
        const Point p = run.mapPoint(mx, my);
        heart.x = p.x;
        heart.y = p.y;
    };
    // Deep in the pond every step leads into it again: it stands and draws again each frame,
    // and each turn starts its run animation again, however far it had gone.
    run.frames(3);
    ASSERT_GT(heart.current, 2);
    put(300, 470);
    heart.xstp = 6;
    for (int i = 0; i < 3; ++i) {
        run.frame();
        EXPECT_EQ(heart.current, 2);  // set back to 1, then stepped once
        EXPECT_EQ(heart.xstp, 0);
        EXPECT_EQ(heart.ystp, 0);
        EXPECT_EQ(onMapOf(heart).x, 300);
    }
    // At the pond's top edge a step up leads out: it takes it, and the facing that goes with it.
    put(300, 470 - 45 + 2);
    heart.direct.assign(8, DirectionStep{6, -6, Facing::R});
    heart.qstp = Facing::L;
    const double scale = heart.scaleX;
    run.frame();
    EXPECT_EQ(heart.xstp, 6);
    EXPECT_EQ(heart.ystp, -6);
    EXPECT_EQ(heart.qstp, Facing::R);
    EXPECT_EQ(heart.scaleX, -scale);
    // A flyer crosses the pond and turns only at the air shape.
    heart.airlement = true;
    put(300, 470);
    heart.xstp = 6;
    heart.ystp = 0;
    run.frame();
    EXPECT_EQ(heart.xstp, 6);
    EXPECT_EQ(onMapOf(heart).x, 306);
}

TEST(LevelFrame, TheClockDoesNotCountWhilePausedOrInTheBackground) {
    LevelRun run;
    run.setUp(32);  // one second played
    LevelScreen& s = *run.screen;
    const int afterOneSecond = s.view().clock->ticker_current;
    EXPECT_NEAR(afterOneSecond, 6000 - 100, 4);

    // In the background during play: no time counts, input and buttons come back.
    run.background(20000);
    run.frame();
    EXPECT_NEAR(s.view().clock->ticker_current, afterOneSecond - 3, 4);
    EXPECT_TRUE(s.view().steering->attached());
    EXPECT_TRUE(static_cast<bool>(run.actor("btn_gear").onPointer));

    // The pause button stops the clock at once; the panel opens when its press has run back.
    run.input.dispatchKeyDown(keys::Right);
    run.click(run.actor("btn_gear"));
    EXPECT_TRUE(s.view().SCREENSTATE);
    EXPECT_FALSE(s.view().clock->running());
    EXPECT_FALSE(s.view().steering->attached());
    const double heroX = run.hero().x;
    run.frames(7);
    EXPECT_FALSE(s.view().panels.hud_pause->visible);
    run.frame();
    EXPECT_TRUE(s.view().panels.hud_pause->visible);
    EXPECT_FALSE(s.view().panels.hud_game->visible);
    EXPECT_EQ(run.hero().x, heroX);  // the dog stood still meanwhile
    // The shell's Pause and Resume while the panel shows keep the clock stopped.
    const int stoppedAt = s.view().clock->ticker_current;
    run.background(30000);
    EXPECT_FALSE(s.view().clock->running());
    EXPECT_FALSE(s.view().steering->attached());
    run.frames(10);

    // Play: disarmed at the press, play resumes when its animation has run back.
    run.click(run.actor("btn_play"));
    EXPECT_FALSE(static_cast<bool>(run.actor("btn_home").onPointer));
    run.frames(8);
    EXPECT_FALSE(s.view().SCREENSTATE);
    EXPECT_TRUE(s.view().clock->running());
    EXPECT_TRUE(s.view().steering->attached());
    EXPECT_EQ(s.view().steering->KEY.xstp,
              0);  // the right arrow held through the pause counts no more
    run.input.dispatchKeyUp(keys::Right);
    EXPECT_EQ(s.view().steering->KEY.xstp, 0);
    run.frame();
    EXPECT_NEAR(s.view().clock->ticker_current, stoppedAt - 3, 4);
}

TEST(LevelFrame, PauseAndResumeBeforeSetupDoNothing) {
    LevelRun run;
    LevelScreen& s = *run.screen;
    // Before Register and between Render and Setup, as the shell may call them.
    for (int setUpFrames : {0, 2}) {
        run.frames(setUpFrames);
        const AppState state = s.APPSTATE;
        s.Pause();
        s.Resume();
        EXPECT_EQ(s.APPSTATE, state);
        EXPECT_FALSE(s.view().clock->running());
        EXPECT_FALSE(s.view().steering->attached());
        EXPECT_TRUE(s.view().buttons->Listeners().empty());
        EXPECT_TRUE(run.audio.events().empty());
    }
    run.timer.advance(20000);  // time before Setup never counts
    run.frame();
    ASSERT_EQ(s.APPSTATE, AppState::GAME_PLAY);
    run.frame();
    EXPECT_TRUE(run.screen->view().clock->running());
    EXPECT_EQ(s.view().clock->ticker_current, 6000);
    EXPECT_TRUE(s.view().steering->attached());
}

TEST(LevelFrame, TickingStopsWithAPauseAndStartsAgainWithPlay) {
    LevelRun run;
    run.setUp(1);
    LevelScreen& s = *run.screen;
    run.timer.advance(50000);
    run.frame();
    ASSERT_TRUE(s.view().clock->_isTicking);
    ASSERT_TRUE(run.looping("TickTock"));
    run.background(1000);
    EXPECT_TRUE(run.looping("TickTock"));
    run.click(run.actor("btn_gear"));
    EXPECT_FALSE(run.looping("TickTock"));
    run.frames(8);
    run.click(run.actor("btn_play"));
    run.frames(8);
    EXPECT_TRUE(run.looping("TickTock"));
    EXPECT_EQ(run.audio.loopsPlaying().size(), 1u);  // one loop, never layered
}

// A hazard made for the test: at a contact it strikes as the level's hazards do: immune for a
// while, its animation restarted, its sound, then a health step of the dog. Pinned, it stands on
// the screen like the displays (never scrolled, never hidden off the screen) wherever it is put;
// else it scrolls and is culled like the level's hazards.
FormSpec strikerForm(bool pinned) {
    FormSpec form;
    form.fixed = pinned;
    return form;
}

class Striker : public Actor {
  public:
    explicit Striker(bool pinned) : Actor("Striker_", strikerForm(pinned)) {
        auto area = Shape::rectangle(-10, -10, 20, 20, Paint::solid(0xff000000u));
        area->name = "barrier";
        area->visible = false;
        addChild(std::move(area));
    }
    void hit_hero() override {
        ++strikes;
        busy = 32;
        current = 1;
        playhead = 1;
        host()->playSound(SoundField::sheepblah);  // stands in for a hazard's own sound
        host()->Heart_Loose();
    }
    int strikes = 0;
};

// A striker placed with the level's content before its set-up, so that the level lists it with
// its own hazards as a contact candidate; far off the field until a test puts it somewhere.
Striker& addStriker(LevelRun& run, bool pinned = true) {
    Striker* striker = run.screen->addChild(std::make_unique<Striker>(pinned));
    striker->x = striker->y = -10000;
    return *striker;
}

void putOnTheDog(LevelRun& run, Actor& a) {
    a.x = run.hero().x;
    a.y = run.hero().y;
}

enum class End { Lost, Won };

// Makes the next hit end the attempt: without the spare heart it loses the dog; with the last
// sheep carried inside the pen it pens it and wins. The dog stands where the hit will find it.
void nextHitEnds(LevelRun& run, End end) {
    if (end == End::Lost) {
        run.screen->forTestSetSpareHeart(false);
    } else {
        run.penAll(false);
    }
}

TEST(LevelFrame, TheFrameWhoseContactEndsTheAttemptStillReadsTheClock) {
    // The clock moves on by one second, or past zero (to 46 hundredths below it) in that frame.
    for (bool pastZero : {false, true}) {
        for (End end : {End::Lost, End::Won}) {
            SCOPED_TRACE(std::string(end == End::Lost ? "lost" : "won") +
                         (pastZero ? " past zero" : ""));
            LevelRun run;
            Striker& striker = addStriker(run);
            run.setUp(2);
            LevelScreen& s = *run.screen;
            const int64_t start = s.view().clock->timer;  // the running clock's start reading
            nextHitEnds(run, end);
            putOnTheDog(run, striker);
            const int before = s.view().clock->ticker_current;
            run.timer.advance(pastZero ? (start + 60000 + 460) - run.timer.milliseconds() : 1000);
            run.frame();
            ASSERT_TRUE(end == End::Lost ? s.view()._isDead : s.view()._isWon);
            const int expected = 6000 - static_cast<int>((run.timer.milliseconds() - start) / 10);
            EXPECT_EQ(s.view().clock->ticker_current, expected);
            // A clock that has run out shows 0, never the last value above it.
            EXPECT_EQ(run.row("clock"), pastZero ? "0___" : std::to_string(expected));
            if (pastZero) {
                EXPECT_EQ(expected, -46);
            }
            if (end == End::Won) {
                EXPECT_EQ(s.view().clock->ticker_time, before);  // the time left at the win
            }
        }
    }
}

TEST(LevelFrame, OnceAContactHasEndedTheAttemptLaterActorsAreNotStruck) {
    for (End end : {End::Lost, End::Won}) {
        SCOPED_TRACE(end == End::Lost ? "lost" : "won");
        LevelRun run;
        Striker& first = addStriker(run);
        Striker& second = addStriker(run);
        run.setUp(2);
        LevelScreen& s = *run.screen;
        nextHitEnds(run, end);
        putOnTheDog(run, first);
        putOnTheDog(run, second);
        second.current = 2;
        second.playhead = -1;
        const int bleats = run.plays("SheepBlah");  // one at each sheep taken up
        run.frame();
        ASSERT_TRUE(end == End::Lost ? s.view()._isDead : s.view()._isWon);
        EXPECT_EQ(first.strikes, 1);
        EXPECT_EQ(first.busy, 32);
        // The second hazard on the dog neither strikes, nor sounds, nor starts its animation.
        EXPECT_EQ(second.strikes, 0);
        EXPECT_EQ(second.busy, 0);
        EXPECT_EQ(second.current, 2);
        EXPECT_EQ(second.playhead, -1);
        EXPECT_EQ(run.plays("SheepBlah"), bleats + 1);
        EXPECT_EQ(run.plays("Explode"), end == End::Lost ? 1 : 0);
        EXPECT_EQ(s.view().healthbar, end == End::Lost ? -1 : 1);  // a winning hit costs nothing
    }
}

TEST(LevelFrame, ActorsOffTheDeviceScreenAreHiddenAndTheHeartThereCannotBeCaught) {
    LevelRun run;
    run.setUp(1);
    LevelScreen& s = *run.screen;
    const double left = s.view().stage->square->x;  // the device screen's left edge, stage units
    Actor* sheep = run.sheep()[0];
    sheep->x = left - 200;
    run.frame();
    EXPECT_FALSE(sheep->visible);
    sheep->x = left + 100;
    run.frame();
    EXPECT_TRUE(sheep->visible);

    // The dog and its knocked-out heart together off the screen: the heart is never caught.
    Actor& heart = run.onField("heart");
    s.Heart_Loose();
    auto heartOnDogAt = [&](double x) {
        run.hero().x = x;
        heart.x = run.hero().x;
        heart.y = run.hero().y;
        run.frame();
    };
    for (int i = 0; i < 40; ++i) heartOnDogAt(left - 200);
    EXPECT_FALSE(heart.visible);
    EXPECT_EQ(heart.busy, 0);
    EXPECT_EQ(s.view().healthbar, 0);
    // Back on the screen it is caught at once.
    heartOnDogAt(left + 240);
    EXPECT_EQ(s.view().healthbar, 1);
}

TEST(LevelFrame, TheInputSurfaceThePadAndTheDisplaysAreRaisedAboveTheActorsEachFrame) {
    LevelRun run;
    run.setUp(1);
    LevelScreen& s = *run.screen;
    DisplayObject* pad = s.getChildByName("dpad");
    auto fromTop = [&](int k) { return s.childAt(s.numChildren() - 1 - k); };
    // Mixed up between two frames, the dog raised over them all.
    s.setChildIndex(s.getChildByName("hud_"), 2);
    s.setChildIndex(pad, 3);
    s.setChildIndex(s.view().stage->square, 4);
    s.setChildIndex(&run.hero(), s.numChildren() - 1);
    run.frame();
    EXPECT_EQ(fromTop(0), s.view().panels.hud_);
    EXPECT_EQ(fromTop(1), pad);
    EXPECT_EQ(fromTop(2), s.view().stage->square);
    const auto& actors = s.view().scene->reg_;
    EXPECT_NE(std::find(actors.begin(), actors.end(), fromTop(3)), actors.end());
}

TEST(LevelFrame, OnTheCentreLineTheMapScrollsInBothDirections) {
    LevelRun run;  // factor 1: the centre is (240, 160)
    run.setUp(1);
    LevelScreen& s = *run.screen;
    struct Case {
        bool onX;
        double at;
        int step;
        bool scrolls;
    };
    for (Case c :
         {Case{true, 240, 5, true}, Case{true, 240, -5, true}, Case{true, 239, 5, false},
          Case{true, 241, -5, false}, Case{false, 160, 5, true}, Case{false, 160, -5, true},
          Case{false, 159, 5, false}, Case{false, 161, -5, false}}) {
        SCOPED_TRACE(std::string(c.onX ? "x " : "y ") + std::to_string(c.at) + " step " +
                     std::to_string(c.step));
        double& dog = c.onX ? run.hero().x : run.hero().y;
        const double& mapAt = c.onX ? s.view().stage->map->x : s.view().stage->map->y;
        dog = c.at;
        // The dog steps five units a frame.
        const int arrow =
            c.onX ? (c.step > 0 ? keys::Right : keys::Left) : (c.step > 0 ? keys::Down : keys::Up);
        run.input.dispatchKeyDown(arrow);
        const double before = mapAt;
        run.frame();
        run.input.dispatchKeyUp(arrow);
        EXPECT_EQ(mapAt, c.scrolls ? before - c.step : before);
        EXPECT_EQ(dog, c.scrolls ? c.at : c.at + c.step);
    }
}

TEST(LevelFrame, TheTickingStartsWithExactlyATenthOfAMinuteLeft) {
    LevelRun run;
    run.setUp();
    LevelScreen& s = *run.screen;
    const int64_t start = s.view().clock->timer;
    run.timer.advance(start + 49990 - run.timer.milliseconds());
    run.frame();
    ASSERT_EQ(s.view().clock->ticker_current, 1001);
    EXPECT_FALSE(s.view().clock->_isTicking);
    EXPECT_FALSE(run.looping("TickTock"));
    EXPECT_EQ(run.actor("clock").playhead, 0);
    run.timer.advance(10);
    run.frame();
    ASSERT_EQ(s.view().clock->ticker_current, 1000);
    EXPECT_TRUE(s.view().clock->_isTicking);
    EXPECT_TRUE(run.looping("TickTock"));
    EXPECT_EQ(run.actor("clock").playhead, 1);
}

TEST(LevelFrame, ImmunityCountsDownInPlayAlsoOffTheScreenButNotWhileHeld) {
    LevelRun run;
    Striker& far = addStriker(run, false);  // scrolled and culled like the level's hazards
    run.setUp(1);
    LevelScreen& s = *run.screen;
    far.x = s.view().stage->square->x - 300;
    far.busy = 10;
    run.frames(3);
    EXPECT_FALSE(far.visible);
    EXPECT_EQ(far.busy, 7);
    run.click(run.actor("btn_gear"));
    run.frames(12);  // paused, the panel opening and shown
    ASSERT_TRUE(s.view().panels.hud_pause->visible);
    EXPECT_EQ(far.busy, 7);
}

TEST(LevelFrame, TheShellsPauseDisarmsTheButtonsAndHidesThePad) {
    LevelRun run;
    run.setUp(1);
    LevelScreen& s = *run.screen;
    const Actor& pad = run.actor("dpad");
    run.input.dispatchMouse(MouseKind::Down, 150, 200);  // the pad dragged with the mouse
    ASSERT_TRUE(pad.visible);
    s.Pause();
    EXPECT_FALSE(pad.visible);
    for (const char* b : {"btn_gear", "btn_action"}) {
        EXPECT_FALSE(static_cast<bool>(run.actor(b).onPointer)) << b;
    }
    run.click(run.actor("btn_gear"));
    EXPECT_FALSE(s.view().SCREENSTATE);
    EXPECT_EQ(run.plays("ButtonHit"), 0);
    s.Resume();
    EXPECT_FALSE(pad.visible);
    run.click(run.actor("btn_gear"));
    EXPECT_TRUE(s.view().SCREENSTATE);
}

TEST(LevelFrame, EndDisposesTheMapPictureAndEveryFrameImage) {
    LevelRun run;
    run.setUp(1);
    LevelScreen& s = *run.screen;
    const std::shared_ptr<BitmapData> mapImage = s.view().stage->map_bmd;
    std::vector<std::shared_ptr<BitmapData>> frameImages;
    for (const auto& list : s.view().scene->BMD) {
        frameImages.insert(frameImages.end(), list.begin(), list.end());
    }
    ASSERT_FALSE(frameImages.empty());
    s.End();
    EXPECT_TRUE(mapImage->disposed());
    for (const auto& image : frameImages) EXPECT_TRUE(image->disposed());
    EXPECT_TRUE(s.view().scene->BMD.empty());
}

}  // namespace
}  // namespace wh::test
