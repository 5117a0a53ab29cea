// Hazards on a real level: the hazard sound sets and their order of creation, strikes and blasts
// as the level's frame meets them, and level 22, the level that holds every kind.

#include "screens/level/level_hazards.h"

#include <cmath>
#include <map>

#include "actors/bomb.h"
#include "actors/wolf.h"
#include "autopilot.h"
#include "level_harness.h"
#include "levels/level_catalogue.h"
#include "runtime/content/manifest.h"

namespace wh::test {
namespace {

TEST(LevelHazardSounds, ASetIsCreatedLastInItsOrderAndHasAFieldForEachOfItsSounds) {
    struct Case {
        std::vector<std::string> set;      // as the manifest lists it
        std::vector<std::string> created;  // after the standard sounds, in order
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{"TeethChomp", "DogWhimper", "WolfBark", "LightningStorm", "Fuse"},
         {"TeethChomp", "DogWhimper", "WolfBark", "LightningStorm", "Fuse"}},
        {{"LightningStorm", "WolfBark"}, {"LightningStorm", "WolfBark"}},
        {{"WolfBark", "Blip", "WolfBark"}, {"WolfBark"}},  // each hazard sound once
    };
    const std::vector<std::string> standard = {"ButtonHit", "Blip",     "SheepBlah", "MagicChime",
                                               "Explode",   "TickTock", "FootSteps"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set.size());
        RecordingAudio audio;
        NoSymbols symbols;
        LevelScreen screen(std::make_unique<Container>(), symbols, namedSounds(audio), c.set,
                           LevelServices{});
        screen.start();
        std::vector<std::string> expected = standard;
        expected.insert(expected.end(), c.created.begin(), c.created.end());
        EXPECT_EQ(*screen.view().createdSounds, expected);
        // A field for each sound of the set, and none for the others.
        for (const HazardSound& h : hazardSounds()) {
            const bool inSet =
                std::find(c.created.begin(), c.created.end(), h.library) != c.created.end();
            const Sound* field = screen.sound(h.field);
            EXPECT_EQ(field != nullptr, inSet) << h.library;
            if (field) {
                EXPECT_EQ(field->name(), h.library);
            }
        }
        EXPECT_EQ(screen.APPSTATE, AppState::GAME_REGISTER);  // the first frame's state is set
    }
}

TEST(LevelHazardSounds, TheSetIsTheHazardSoundsAmongThePackagesOwnSoundsInTheirOrder) {
    Manifest m;
    m.sounds = {{"Fuse", "sounds/Fuse.wav"},
                {"Blip", "b.wav"},
                {"WolfBark", "sounds/W.wav"},
                {"DogWhimper", "d.wav"}};
    EXPECT_EQ(hazardSoundSet(m), (std::vector<std::string>{"Fuse", "WolfBark", "DogWhimper"}));
    EXPECT_TRUE(hazardSoundSet(Manifest{}).empty());

    // Level 22's package creates all five; level 1's none, whatever its library includes.
    LevelRun twentyTwo(480, 320, "keys", "level_22");
    ASSERT_NE(twentyTwo.screen, nullptr);
    const std::vector<std::string>& made = *twentyTwo.view().createdSounds;
    EXPECT_EQ(std::vector<std::string>(made.begin() + 7, made.end()),
              (std::vector<std::string>{"TeethChomp", "DogWhimper", "WolfBark", "LightningStorm",
                                        "Fuse"}));
    LevelRun one;
    for (const HazardSound& h : hazardSounds()) {
        EXPECT_EQ(one.screen->sound(h.field), nullptr) << h.library;
    }
}

// The first placed actor with the prefix.
Actor* placed(LevelRun& run, const char* prefix) {
    for (Actor* a : run.screen->view().scene->reg_) {
        if (a->prefix == prefix) return a;
    }
    return nullptr;
}

void putAtTheDog(LevelRun& run, Actor& a) {
    a.x = run.hero().x;
    a.y = run.hero().y;
}

TEST(LevelHazards, AHazardWhoseSoundTheLevelLacksPlaysNothingTracedOnce) {
    LevelRun run;  // level 1 creates no hazard sound
    LevelScreen& s = *run.screen;
    // A wolf placed with the level's content, standing where it is put.
    auto* wolf =
        s.addChild(std::make_unique<Wolf_>(chooseForm("Wolf_", Wolf_::forms(), "standard")));
    auto area = Shape::rectangle(-10, -10, 20, 20, Paint::solid(0xff000000u));
    area->name = "barrier";
    area->visible = false;
    wolf->addChild(std::move(area));
    run.setUp(1);
    wolf->xstp = wolf->ystp = 0;
    putAtTheDog(run, *wolf);
    run.audio.clear();
    run.frame();
    EXPECT_EQ(s.view().healthbar, 0);  // the hit counts
    wolf->busy = 0;
    putAtTheDog(run, *wolf);
    s.forTestSetSpareHeart(true);
    run.frame();
    EXPECT_EQ(wolf->busy, 32);  // struck again
    EXPECT_EQ(run.plays("WolfBark"), 0);
    const auto& lines = run.trace.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "level 1: no sound field wolfbark"), 1);
}

TEST(LevelHazards, TwoHazardsStrikingInOneFrameBothSound) {
    LevelRun run(480, 320, "keys", "level_22");
    run.setUp(1);
    Actor* trap = placed(run, "Trap_");
    Actor* wolf = placed(run, "Wolf_");
    ASSERT_TRUE(trap && wolf);
    putAtTheDog(run, *trap);
    putAtTheDog(run, *wolf);
    wolf->xstp = wolf->ystp = 0;
    run.audio.clear();
    run.frame();
    EXPECT_EQ(run.plays("TeethChomp"), 1);
    EXPECT_EQ(run.plays("WolfBark"), 1);
    EXPECT_EQ(trap->busy, 32);
    EXPECT_EQ(wolf->busy, 32);
    EXPECT_TRUE(run.screen->view()._isDead);  // the spare heart and then the dog
}

TEST(LevelHazards, ADogInContactIsHitOnceEveryThirtyThreeFrames) {
    LevelRun run(480, 320, "keys", "level_22");
    run.setUp(1);
    Actor* trap = placed(run, "Trap_");
    ASSERT_NE(trap, nullptr);
    putAtTheDog(run, *trap);
    run.audio.clear();
    run.frame();
    EXPECT_EQ(run.plays("TeethChomp"), 1);
    EXPECT_EQ(run.screen->view().healthbar, 0);
    for (int i = 2; i <= 33; ++i) {
        run.frame();
        ASSERT_EQ(run.plays("TeethChomp"), 1) << "frame " << i;
    }
    EXPECT_EQ(trap->busy, 0);
    EXPECT_EQ(trap->playhead, 0);  // armed again on its first frame
    run.frame();
    EXPECT_EQ(run.plays("TeethChomp"), 2);
}

// The bomb lit by the dog; `stay` keeps the dog inside its blast area until the blast, and
// without its `spare` heart that blast ends the attempt.
struct LitBomb {
    explicit LitBomb(bool stay, bool spare = true) : run(480, 320, "keys", "level_22") {
        run.setUp(1);
        bomb = dynamic_cast<Bomb_*>(placed(run, "Bomb_"));
        if (!bomb) return;
        if (!spare) run.screen->forTestSetSpareHeart(false);
        putAtTheDog(run, *bomb);
        run.audio.clear();
        run.frame();  // the touch
        if (!stay) run.hero().x = bomb->x + 150;
        for (int i = 0; i < 60 && bomb->STATE == ActorState::IDL; ++i) run.frame();
    }
    std::vector<std::string> hazardPlays() const {
        std::vector<std::string> out;
        for (const auto& e : run.audio.events()) {
            if (e.sound == "Fuse" || e.sound == "Explode" || e.sound == "DogWhimper")
                out.push_back(e.sound);
        }
        return out;
    }
    LevelRun run;
    Bomb_* bomb = nullptr;
};

TEST(LevelHazards, ABombsBlastHitsOnlyADogStillInItsBlastAreaAndWhimpersAfterTheHit) {
    LitBomb hit(true);
    ASSERT_NE(hit.bomb, nullptr);
    EXPECT_EQ(hit.bomb->STATE, ActorState::DIE);
    EXPECT_EQ(hit.hazardPlays(), (std::vector<std::string>{"Fuse", "Explode", "DogWhimper"}));
    EXPECT_EQ(hit.run.screen->view().healthbar, 0);

    // A blast that ends the attempt: the dog's death sounds its explosion, then the whimper.
    LitBomb kill(true, false);
    ASSERT_NE(kill.bomb, nullptr);
    EXPECT_TRUE(kill.run.screen->view()._isDead);
    EXPECT_EQ(kill.hazardPlays(),
              (std::vector<std::string>{"Fuse", "Explode", "Explode", "DogWhimper"}));

    LitBomb miss(false);
    ASSERT_NE(miss.bomb, nullptr);
    EXPECT_EQ(miss.bomb->STATE, ActorState::DIE);
    EXPECT_EQ(miss.hazardPlays(), (std::vector<std::string>{"Fuse", "Explode"}));
    EXPECT_EQ(miss.run.screen->view().healthbar, 1);

    // The blast plays once; the spent bomb shows its last frame and is never touched again.
    const Scene& sc = *miss.run.screen->view().scene;
    miss.run.frames(int(miss.bomb->DIE.size()));
    EXPECT_EQ(std::count(sc.reg_dynamic.begin(), sc.reg_dynamic.end(), miss.bomb), 0);
    EXPECT_EQ(std::count(sc.reg_.begin(), sc.reg_.end(), miss.bomb), 1);
    EXPECT_EQ(miss.bomb->visual, miss.bomb->DIE.back());
    putAtTheDog(miss.run, *miss.bomb);
    miss.run.frames(3);
    EXPECT_EQ(miss.hazardPlays(), (std::vector<std::string>{"Fuse", "Explode"}));
}

TEST(LevelHazards, ABlastAfterTheWinOrTheDeathDoesNothing) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "dead");
        LevelRun run(480, 320, "keys", "level_22");
        run.setUp(1);
        LevelScreen& s = *run.screen;
        auto* bomb = dynamic_cast<Bomb_*>(placed(run, "Bomb_"));
        ASSERT_NE(bomb, nullptr);
        putAtTheDog(run, *bomb);
        run.frame();  // lit, the dog in its blast area
        if (won) {
            for (Actor* sheep : run.sheep()) s.Sheep_Collect(*sheep);
            ASSERT_TRUE(s.view()._isWon);
        } else {
            s.Hero_Die();
        }
        const int health = s.view().healthbar;
        run.audio.clear();
        run.frames(40);  // the held frames do not burn the fuse on
        EXPECT_EQ(bomb->STATE, ActorState::IDL);
        bomb->hit_release();  // had it burnt down
        EXPECT_EQ(s.view().healthbar, health);
        EXPECT_EQ(run.plays("DogWhimper"), 0);
        EXPECT_EQ(run.plays("Explode"), 1);  // the bomb's own blast
    }
}

TEST(LevelTwentyTwo, EveryKindIsPlacedOnTheHerdingRouteOfTheClocksFirstHalf) {
    // The autopilot herds the sheep in their order with the hazards kept from striking (their
    // immunity held up); each kind must stand, where the level places it, close to the way the
    // dog walks in the first half of the clock. (The level bot's test plays it for real.)
    LevelRun run(1280, 720, "keys", "level_22");
    run.setUp(1);
    LevelScreen& s = *run.screen;
    ASSERT_EQ(s.view().clock->ticker_ceil, 5000);
    Autopilot pilot(
        *run.screen, [&] {}, [](int, bool) {});
    std::vector<Actor*> hazards;
    std::vector<std::pair<std::string, Point>> placedAt;  // kind, map point
    for (Actor* a : s.view().scene->reg_) {
        for (const HazardNeeds& need : hazardNeeds()) {
            if (a->prefix != need.kind) continue;
            hazards.push_back(a);
            placedAt.emplace_back(a->prefix, pilot.onMap(*a));
        }
    }
    std::vector<Point> firstHalf;  // the dog's map points
    auto frame = [&] {
        for (Actor* h : hazards) h->busy = 100;
        run.frame();
        if (s.view().clock->ticker_current >= s.view().clock->ticker_ceil / 2)
            firstHalf.push_back(pilot.heroOnMap());
    };
    Autopilot walker(*run.screen, frame, [&run](int code, bool down) {
        if (down) {
            run.input.dispatchKeyDown(code);
        } else {
            run.input.dispatchKeyUp(code);
        }
    });
    const Point pen{550, 340};
    while (!run.sheep().empty()) {
        Actor* sheep = run.sheep().front();
        ASSERT_TRUE(walker.goTo(walker.onMap(*sheep)));
        run.key(keys::Space);
        const bool last = run.sheep().size() == 1;
        ASSERT_TRUE(walker.goTo(pen));
        run.key(keys::Space);
        if (last) break;
    }
    ASSERT_TRUE(s.view()._isWon);
    for (const char* kind : {"Wolf_", "Cloud_", "Spikey_", "Mine_", "Trap_", "Bomb_"}) {
        double nearest = 1e9;
        for (const auto& [k, at] : placedAt) {
            if (k != kind) continue;
            for (const Point& p : firstHalf)
                nearest = std::min(nearest, std::hypot(p.x - at.x, p.y - at.y));
        }
        EXPECT_LT(nearest, 120) << kind;
    }
}

}  // namespace
}  // namespace wh::test
