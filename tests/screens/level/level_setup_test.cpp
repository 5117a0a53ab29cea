#include <cstdlib>
#include <map>

#include "level_harness.h"

namespace wh::test {
namespace {

TEST(LevelFirstFrame, CreatesTheStandardSoundsInOrderAndNoHazardSounds) {
    LevelRun run;
    ASSERT_NE(run.screen, nullptr);
    EXPECT_EQ(*run.view().createdSounds,
              (std::vector<std::string>{"ButtonHit", "Blip", "SheepBlah", "MagicChime", "Explode",
                                        "TickTock", "FootSteps"}));
    for (const HazardSound& h : hazardSounds()) {
        EXPECT_EQ(run.screen->sound(h.field), nullptr) << h.library;
    }
    EXPECT_EQ(run.screen->APPSTATE, AppState::GAME_REGISTER);
    EXPECT_TRUE(run.view().SCREENSTATE);
    EXPECT_FALSE(run.looping("TickTock"));
}

TEST(LevelFirstFrame, HazardSoundsFollowTheStandardOnesInTheOrderGiven) {
    NoSymbols symbols;
    RecordingAudio audio;
    LevelScreen screen(std::make_unique<Container>(), symbols, namedSounds(audio),
                       {"Fuse", "WolfBark", "TeethChomp", "DogWhimper"}, LevelServices{});
    screen.start();
    const std::vector<std::string>& made = *screen.view().createdSounds;
    const std::vector<std::string> tail(made.begin() + 7, made.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Fuse", "WolfBark", "TeethChomp", "DogWhimper"}));
    EXPECT_EQ(screen.sound(SoundField::lightningstorm), nullptr);
    EXPECT_NE(screen.sound(SoundField::fuse), nullptr);
}

TEST(LevelFirstFrame, TheHazardSoundsAreThoseListedAndThoseOfThePlacedHazards) {
    struct Case {
        std::vector<const char*> placed;
        std::vector<std::string> listed;
        std::vector<std::string> sounds;  // in creation order
    };
    const std::vector<Case> cases = {
        {{}, {}, {}},
        {{"Sheep_", "Mine_"}, {"Blip"}, {}},  // mines strike with the standard explosion
        {{"Trap_"}, {}, {"TeethChomp"}},
        {{"Bomb_", "Wolf_"}, {}, {"DogWhimper", "WolfBark", "Fuse"}},
        {{"Cloud_"}, {"TeethChomp"}, {"TeethChomp", "LightningStorm"}},
    };
    for (const Case& c : cases) {
        Container content;
        for (const char* prefix : c.placed)
            content.addChild(std::make_unique<Actor>(prefix, FormSpec{}));
        std::vector<std::string> made = LevelScreen::hazardSoundsFor(content, c.listed);
        // The first frame creates them in the fixed order whatever the order found.
        std::vector<std::string> ordered;
        for (const HazardSound& h : hazardSounds()) {
            if (std::find(made.begin(), made.end(), h.library) != made.end())
                ordered.push_back(h.library);
        }
        EXPECT_EQ(ordered, c.sounds);
        EXPECT_EQ(made.size(), c.sounds.size());
    }
}

TEST(LevelSetup, PlacesThePanelsAndStartsPlay) {
    struct Case {
        int w, h, speed;
    };
    for (Case c : {Case{480, 320, 5}, Case{1280, 720, 12}, Case{2200, 1000, 16}}) {
        SCOPED_TRACE(c.w);
        LevelRun run(c.w, c.h);
        run.setUp();
        LevelScreen& s = *run.screen;
        EXPECT_EQ(s.view().steering->speed, c.speed);
        EXPECT_FALSE(s.view().SCREENSTATE);
        EXPECT_TRUE(s.view().clock->running());
        EXPECT_EQ(s.view().healthbar, 1);
        EXPECT_EQ(run.row("clock"), "6000");
        EXPECT_EQ(s.view().clock->ticker_ceil, 6000);
        // Layers: the square at the bottom, the map above it, the displays on top.
        EXPECT_EQ(s.childAt(0), s.view().stage->square);
        EXPECT_EQ(s.childAt(1), s.view().stage->map);
        EXPECT_EQ(s.childAt(s.numChildren() - 1), s.view().panels.hud_);
        ASSERT_EQ(s.view().panels.hud_->numChildren(), 3);
        EXPECT_EQ(s.view().panels.hud_->childAt(0), s.view().panels.hud_pause);
        EXPECT_EQ(s.view().panels.hud_->childAt(2), s.view().panels.hud_game);
        EXPECT_TRUE(s.view().panels.hud_game->visible);
        EXPECT_FALSE(s.view().panels.hud_pause->visible);
        EXPECT_FALSE(s.view().panels.hud_score->visible);
        EXPECT_FALSE(run.actor("no_play").visible);
        EXPECT_EQ(run.actor("no_play").parent(), s.view().panels.hud_pause);
        EXPECT_FALSE(run.actor("dpad").visible);
        // The square is the device screen in stage units; the map covers it.
        EXPECT_EQ(s.view().stage->square->x, std::floor((480 - c.w) * 0.5 + 0.5));
        EXPECT_LE(s.view().stage->map_xmin, s.view().stage->map_xmax);
        EXPECT_LE(s.view().stage->map_ymin, s.view().stage->map_ymax);
        EXPECT_GE(s.view().stage->map->x, s.view().stage->map_xmin);
        EXPECT_LE(s.view().stage->map->x, s.view().stage->map_xmax);
        // Registries: the dog is not a wanderer; the heart is held; sheep listed.
        const Scene& sc = *s.view().scene;
        auto has = [](const std::vector<Actor*>& l, const Actor* a) {
            return std::find(l.begin(), l.end(), a) != l.end();
        };
        EXPECT_TRUE(has(sc.reg_, &run.hero()));
        EXPECT_TRUE(has(sc.reg_dynamic, &run.hero()));
        EXPECT_FALSE(has(sc.reg_mobile, &run.hero()));
        const Actor& heart = run.actor("heart");
        EXPECT_FALSE(heart.visible);
        EXPECT_FALSE(has(sc.reg_, &heart) || has(sc.reg_dynamic, &heart) ||
                     has(sc.reg_mobile, &heart));
        EXPECT_EQ(sc.reg_sheep.size(), 4u);
        EXPECT_FALSE(has(sc.reg_, &run.actor("btn_gear")));
        // The life icon keeps its distance from the screen's left edge.
        EXPECT_NEAR(run.actor("life").x - s.view().stage->square->x,
                    std::ceil(run.actor("life").getBounds(&s).width * 0.5) + 10 * s.mydat->scales,
                    1e-9);
        // Both play buttons are armed; the gear and action buttons play their opening press.
        const std::vector<Actor*>& armed = s.view().buttons->Listeners();
        EXPECT_EQ(std::vector<const Actor*>(armed.begin(), armed.end()),
                  (std::vector<const Actor*>{s.named("btn_action"), s.named("btn_gear")}));
        EXPECT_TRUE(static_cast<bool>(run.actor("btn_action").onPointer));
        EXPECT_EQ(run.actor("btn_action").playhead, 1);
    }
}

TEST(LevelSetup, TheLifeIconIsPinnedToTheLeftEdgeAndTheOthersShiftWithIt) {
    // The life icon and the digit beside it move one way, the gear and action buttons with their
    // icons the other way, by the whole units the life icon moved.
    for (auto [w, h] : {std::pair{480, 320}, std::pair{1280, 720}, std::pair{2200, 1000}}) {
        SCOPED_TRACE(w);
        LevelRun run(w, h);
        run.frames(2);  // Register, Render: the design positions still stand
        LevelScreen& s = *run.screen;
        const double f = run.record.scales;
        std::map<std::string, double> placed;  // x after placement about the centre
        for (const char* n :
             {"life", "health", "btn_gear", "ico_gear", "btn_action", "ico_action"}) {
            placed[n] = std::floor(240 - (240 - run.actor(n).x) * f + 0.5);
        }
        run.frame();
        ASSERT_EQ(s.APPSTATE, AppState::GAME_PLAY);
        const int d = static_cast<int>(run.actor("life").x) - static_cast<int>(placed["life"]);
        if (w > 480) {
            EXPECT_LT(d, 0);  // wider than the stage: the left edge lies further left
        }
        EXPECT_EQ(run.actor("health").x, placed["health"] + d);
        for (const char* n : {"btn_gear", "ico_gear", "btn_action", "ico_action"}) {
            EXPECT_EQ(run.actor(n).x, placed[n] - d) << n;
        }
    }
}

TEST(LevelPanels, APressDuringTheOpeningAnimationsActsWhenTheFirstOfThemEnds) {
    LevelRun run;
    run.setUp(3);  // the gear and action buttons' opening presses have run three steps
    LevelScreen& s = *run.screen;
    const int opening = 2 * static_cast<int>(run.actor("btn_action").IDL.size());
    const int gearPress = 2 * static_cast<int>(run.actor("btn_gear").IDL.size());
    ASSERT_LT(opening - 3, gearPress);
    run.click(run.actor("btn_gear"));  // starts the gear button's press again
    EXPECT_EQ(s.view().buttons->BTN_rec(), "gear");
    int frames = 0;
    while (!s.view().panels.hud_pause->visible && frames < 20) {
        run.frame();
        ++frames;
    }
    // The action button's opening animation ended first and acted on the "gear" press.
    EXPECT_EQ(frames, opening - 3);
    EXPECT_FALSE(s.view().panels.hud_game->visible);
    EXPECT_FALSE(s.view().buttons->BTN_rec().has_value());
    run.frames(gearPress);  // the gear press's own end finds no press left: nothing happens
    EXPECT_TRUE(s.view().panels.hud_pause->visible);
    EXPECT_FALSE(s.view().panels.hud_game->visible);

    // The pause panel's buttons play their opening presses in turn; "replay" pressed two
    // steps into them acts at the first of their ends, before its own press has run back.
    LevelRun again;
    again.setUp(1);
    LevelScreen& t = *again.screen;
    again.click(again.actor("btn_gear"));
    while (!t.view().panels.hud_pause->visible) again.frame();
    again.frames(2);
    const Actor& replay = again.actor("btn_replay");
    again.click(replay);
    frames = 0;
    while (t.APPSTATE != AppState::GAME_REPLAY && frames < 20) {
        again.frame();
        ++frames;
    }
    EXPECT_LT(frames, 2 * static_cast<int>(replay.IDL.size()));
    EXPECT_EQ(t.APPSTATE, AppState::GAME_REPLAY);
}

}  // namespace
}  // namespace wh::test
