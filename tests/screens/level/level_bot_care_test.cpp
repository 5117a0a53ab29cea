// The level bot's care with hazards and the spare heart: it keeps the dog out of each hazard's
// real reach, a lit bomb's blast included, waits for a wolf that stands in the only way, and
// catches the knocked-out heart back.

#include <algorithm>
#include <cmath>
#include <memory>

#include "actors/bomb.h"
#include "level_bot.h"

namespace wh::test {
namespace {

Actor* firstOf(LevelScreen& s, const std::string& prefix) {
    for (Actor* a : s.scene().reg_dynamic) {
        if (a->prefix == prefix) return a;
    }
    return nullptr;
}

// Level `package` on the keys at factor 1, its random source fed from seed 1, set up.
std::unique_ptr<LevelRun> started(const std::string& package) {
    auto run = std::make_unique<LevelRun>(480, 320, "keys", package);
    LevelBot::seed(*run, 1);
    run->setUp(1);
    return run;
}

void expectWonUnhurt(const BotResult& r) {
    EXPECT_TRUE(r.won) << "lost after " << r.frames << " frames";
    EXPECT_EQ(r.hits, 0);
}

// Plays the bot to the end of the attempt, `each` running before every frame.
BotResult playOut(LevelRun& run, LevelBot& bot, const std::function<void()>& each = {}) {
    for (int f = 0; f < 200 * 32 && !bot.over(); ++f) {
        bot.decide();
        if (each) each();
        run.frame();
        bot.observe();
    }
    return bot.finish();
}

TEST(LevelBotReach, IsWhereTheDogsContactAreaMeetsEachHazardsAreaAtEveryFactor) {
    // Level 22 holds every kind; at factor 1 and 2.25, and each way a hazard faces, the dog's
    // origin lies in the reach exactly where the two areas meet as the screen judges them.
    for (const auto& [w, h] : {std::pair{480, 320}, {1280, 720}}) {
        LevelRun run(w, h, "keys", "level_22");
        run.setUp(1);
        LevelScreen& s = *run.screen;
        const double scales = s.mydat->scales;
        Actor& dog = run.hero();
        std::vector<std::pair<Actor*, const DisplayObject*>> areas;
        for (Actor* a : s.scene().reg_dynamic) {
            if (a == &dog || !a->barrier()) continue;
            areas.emplace_back(a, a->barrier());
            if (const auto* bomb = dynamic_cast<const Bomb_*>(a)) {
                if (bomb->blastArea()) areas.emplace_back(a, bomb->blastArea());
            }
        }
        ASSERT_GE(areas.size(), 8u);
        for (auto [a, area] : areas) {
            for (int facing = 0; facing < 2; ++facing) {
                SCOPED_TRACE(a->prefix + " facing " + std::to_string(facing) + " at " +
                             std::to_string(scales));
                const levelbot::Zone z = levelbot::reachOf(*a, *area, dog, scales);
                EXPECT_GT(z.x1 - z.x0, 40);
                for (int dy = -100; dy <= 100; dy += 2) {
                    for (int dx = -100; dx <= 100; dx += 2) {
                        dog.x = a->x + dx * scales;
                        dog.y = a->y + dy * scales;
                        const bool inside = dx >= z.x0 - 1e-9 && dx <= z.x1 + 1e-9 &&
                                            dy >= z.y0 - 1e-9 && dy <= z.y1 + 1e-9;
                        ASSERT_EQ(area->hitTestObject(*dog.barrier()), inside)
                            << "dog at " << dx << "," << dy;
                    }
                }
                a->mirror();
            }
        }
    }
}

TEST(LevelBotCare, PassesAndPicksUpBesideAStillWolfUnhurt) {
    // Level 8's wolf, held still, on the dog's way to the first sheep (at 300,70) or just east
    // of that sheep. Its reach is wider on one side than the other, and wider than a fixed
    // distance round its origin; the dog goes round it and takes the sheep up from the west
    // rather than walk up onto the sheep.
    for (const Point where : {Point{300, 170}, Point{345, 70}}) {
        SCOPED_TRACE(std::to_string(int(where.x)) + "," + std::to_string(int(where.y)));
        const auto owned = started("level_8");
        LevelRun& run = *owned;
        LevelScreen& s = *run.screen;
        Actor* wolf = firstOf(s, "Wolf_");
        ASSERT_TRUE(wolf);
        std::erase(s.scene().reg_mobile, wolf);
        wolf->xstp = wolf->ystp = 0;
        const Point at = run.mapPoint(where.x, where.y);
        wolf->x = at.x;
        wolf->y = at.y;
        LevelBot bot(run);
        const BotResult r = playOut(run, bot);
        expectWonUnhurt(r);
    }
}

TEST(LevelBotCare, WaitsForAWolfPacingBeforeThePenGateToMoveAway) {
    // Level 8's pen, in the west, opens to the east; the wolf paces to and fro along the row
    // before its gate, so that at times it bars the only way in. The dog waits for it to move
    // off rather than walk into it.
    const auto owned = started("level_8");
    LevelRun& run = *owned;
    LevelScreen& s = *run.screen;
    Actor* wolf = firstOf(s, "Wolf_");
    ASSERT_TRUE(wolf);
    const Point start = run.mapPoint(520, 260);
    wolf->x = start.x;
    wolf->y = start.y;
    int step = -3;
    int still = 0;  // frames the dog stood still while it carried a sheep
    auto pace = [&] {
        const double x = (wolf->x - s.barrier()->x) / s.mydat->scales;
        if (x > 520) step = -3;
        if (x < 250) step = 3;
        wolf->xstp = step;
        wolf->ystp = 0;
        if (s.Glued() && s.steering().KEY.xstp == 0 && s.steering().KEY.ystp == 0) ++still;
    };
    LevelBot bot(run);
    const BotResult r = playOut(run, bot, pace);
    expectWonUnhurt(r);
    EXPECT_GT(still, 0);
}

TEST(LevelBotCare, KeepsOutOfALitBombsBlast) {
    // Level 10 with its other hazards taken off: a bomb lit just ahead of the dog on its way to
    // the first sheep blasts a wide area round it; the dog keeps out of it until it is spent.
    const auto owned = started("level_10");
    LevelRun& run = *owned;
    LevelScreen& s = *run.screen;
    Actor* bomb = nullptr;
    for (Actor* a : std::vector<Actor*>(s.scene().reg_dynamic)) {
        if (a == s.hero()) continue;
        if (!bomb && a->prefix == "Bomb_") {
            bomb = a;
            continue;
        }
        std::erase(s.scene().reg_dynamic, a);
        std::erase(s.scene().reg_mobile, a);
    }
    ASSERT_TRUE(bomb);
    const Actor& dog = run.hero();
    const Actor& sheep = *run.sheep().front();
    const double d = std::hypot(sheep.x - dog.x, sheep.y - dog.y);
    bomb->x = dog.x + (sheep.x - dog.x) / d * 70 * s.mydat->scales;
    bomb->y = dog.y + (sheep.y - dog.y) / d * 70 * s.mydat->scales;
    bomb->hit_hero();
    LevelBot bot(run);
    int blown = -1;
    int f = 0;
    const BotResult r = playOut(run, bot, [&] {
        if (blown < 0 && bomb->STATE != ActorState::IDL) blown = f;
        ++f;
    });
    EXPECT_GE(blown, 0);
    expectWonUnhurt(r);
}

TEST(LevelBotCare, CatchesTheSpareHeartBackWhenItStandsCloseBy) {
    // A hit on level 1 (no hazards) knocks the spare heart out; it comes to a stop behind the
    // dog, away from the sheep the dog makes for. The dog turns back for it and still wins.
    const auto owned = started("level_1");
    LevelRun& run = *owned;
    LevelScreen& s = *run.screen;
    LevelBot bot(run);
    for (int f = 0; f < 30; ++f) {
        bot.decide();
        run.frame();
        bot.observe();
    }
    s.Heart_Loose();
    ASSERT_EQ(s.healthbar, 0);
    Actor& heart = run.actor("heart");
    const Point dog = run.heroOnMap();
    const Actor& sheep = *run.sheep().front();
    const double scales = s.mydat->scales;
    const double ux = (sheep.x - run.hero().x) / scales, uy = (sheep.y - run.hero().y) / scales;
    const double d = std::hypot(ux, uy);
    const Point behind = run.mapPoint(dog.x - ux / d * 100, dog.y - uy / d * 100);
    heart.x = behind.x;
    heart.y = behind.y;
    heart.xstp = heart.ystp = 0;
    int back = -1;  // the frame the heart was caught back
    int f = 0;
    playOut(run, bot, [&] {
        if (back < 0 && s.healthbar == 1) back = f;
        ++f;
    });
    EXPECT_TRUE(s._isWon);
    ASSERT_GE(back, 0) << "the heart was never caught back";
    EXPECT_LT(back, 32 + 64);  // its immunity, then the way back
}

}  // namespace
}  // namespace wh::test
