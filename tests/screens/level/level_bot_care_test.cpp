// The level bot's care with hazards and the spare heart: it keeps the dog out of each hazard's
// real reach, a lit bomb's blast included, waits for a wolf that stands in the only way, and
// catches the knocked-out heart back. It keeps to the sheep and the way it has chosen, waits
// for a wanderer at the gap it bars rather than swinging round and back, and steps out of the
// way of one that walks at it while it waits.

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "actors/bomb.h"
#include "level_bot.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_dir.h"

namespace wh::test {
namespace {

Actor* firstOf(const LevelScreen& s, const std::string& prefix) {
    for (Actor* a : s.view().scene->reg_dynamic) {
        if (a->prefix == prefix) return a;
    }
    return nullptr;
}

// Level `package` on the keys at factor 1, its random source fed from seed 1, set up and one
// frame into play; `beforePlay` runs between the set-up and that frame.
std::unique_ptr<LevelRun> started(const std::string& package,
                                  const std::function<void(LevelScreen&)>& beforePlay = {}) {
    auto run = std::make_unique<LevelRun>(480, 320, "keys", package);
    LevelBot::seed(*run, 1);
    run->setUp(0);
    if (beforePlay) beforePlay(*run->screen);
    run->frame();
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

// A field of 1000 x 640 map units inside a border 30 wide, with walls and a pen of its own and
// the placed things given (map units): level 1's package with its map, collision shapes and
// placed sheep replaced, written as "level_1" under `root`.
struct Field {
    std::vector<Rect> walls;
    Rect pen;
    Point hero;
    std::vector<Point> sheep;
    std::vector<std::pair<std::string, Point>> hazards;
};

std::string rectPath(const Rect& r) {
    auto n = [](double v) { return std::to_string(static_cast<int>(v)); };
    return "M " + n(r.x) + " " + n(r.y) + " L " + n(r.right()) + " " + n(r.y) + " L " +
           n(r.right()) + " " + n(r.bottom()) + " L " + n(r.x) + " " + n(r.bottom()) + " Z";
}

// `text` with the value of attribute `attr` in the element that carries `marker` set to `value`.
std::string withAttribute(std::string text, const std::string& marker, const std::string& attr,
                          const std::string& value) {
    const size_t at = text.find(marker);
    const size_t open = text.rfind('<', at);
    const size_t start = text.find(attr + "=\"", open) + attr.size() + 2;
    text.replace(start, text.find('"', start) - start, value);
    return text;
}

void writeField(const std::filesystem::path& root, const Field& f) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(WH_SOURCE_DIR) / "ressources";
    fs::create_directories(root);
    fs::copy(source / "common", root / "common", fs::copy_options::recursive);
    fs::copy(source / "level_1", root / "level_1", fs::copy_options::recursive);
    const fs::path level = root / "level_1";
    std::string cast = test::readFile(level / "cast.svg");
    const size_t map = cast.find("<symbol id=\"Map_level_1\"");
    cast.replace(map, cast.find("</symbol>", map) - map,
                 "<symbol id=\"Map_level_1\" overflow=\"visible\">"
                 "<rect width=\"1000\" height=\"640\" fill=\"#7cae4f\"/>");
    std::string borders = rectPath({0, 0, 1000, 640}) + " " + rectPath({30, 30, 940, 580});
    for (const Rect& w : f.walls) borders += " " + rectPath(w);
    cast = withAttribute(cast, "data-name=\"borders\"", "d", borders);
    cast = withAttribute(cast, "data-name=\"goal\"", "d", rectPath(f.pen));
    test::writeFile(level / "cast.svg", cast);
    // The map's corner on the stage centres it there: stage = map - (260, 160).
    auto use = [](const std::string& symbol, Point p, const std::string& name = "") {
        return "  <use href=\"#" + symbol + "\"" +
               (name.empty() ? "" : " data-name=\"" + name + "\"") + " x=\"" +
               std::to_string(static_cast<int>(p.x - 260)) + "\" y=\"" +
               std::to_string(static_cast<int>(p.y - 160)) + "\"/>\n";
    };
    std::string placed;
    for (const Point& p : f.sheep) placed += use("Sheep_", p);
    for (const auto& [symbol, p] : f.hazards) placed += use(symbol, p);
    placed += use("Hound_", f.hero, "hero") + use("Heart_", f.hero, "heart");
    std::string stage;
    std::istringstream lines(test::readFile(level / "stage.svg"));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("href=\"#Sheep_\"") != std::string::npos ||
            line.find("data-name=\"hero\"") != std::string::npos)
            continue;
        if (line.find("data-name=\"heart\"") != std::string::npos) {
            stage += placed;
            continue;
        }
        if (line.find("data-name=\"map_map\"") != std::string::npos ||
            line.find("data-name=\"barrier\"") != std::string::npos)
            line = withAttribute(withAttribute(line, "data-name", "x", "-260"), "data-name", "y",
                                 "-160");
        stage += line + "\n";
    }
    test::writeFile(level / "stage.svg", stage);
    std::string manifest = test::readFile(level / "package.json");
    const std::string classes = "\"classes\": {";
    for (const char* binding : {R"("Spikey_": {"class": "Spikey_"},)",
                                R"("Wolf_": {"class": "Wolf_", "form": "standard"},)"}) {
        const std::string symbol = std::string(binding).substr(0, std::string(binding).find(':'));
        if (manifest.find(symbol) == std::string::npos)
            manifest.insert(manifest.find(classes) + classes.size(), binding);
    }
    test::writeFile(level / "package.json", manifest);
}

// A field set up on the keys at factor 1, its wanderers standing until a test moves them.
struct FieldRun {
    explicit FieldRun(const Field& f) : scratch("wh_bot_field") {
        writeField(scratch.path, f);
        run = std::make_unique<LevelRun>(480, 320, "keys", "level_1", scratch.path);
        LevelBot::seed(*run, 1);
        run->setUp(1);
        for (Actor* a : run->screen->view().scene->reg_mobile) a->xstp = a->ystp = 0;
    }
    test::ScratchDir scratch;
    std::unique_ptr<LevelRun> run;
};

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
        for (Actor* a : s.view().scene->reg_dynamic) {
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
        Actor* wolf = nullptr;
        // Held still: it leaves the wanderers at the end of the first frame of play.
        const auto owned = started("level_8", [&wolf](LevelScreen& s) {
            wolf = firstOf(s, "Wolf_");
            if (wolf) s.queueRemoval(Registry::Mobile, *wolf);
        });
        LevelRun& run = *owned;
        ASSERT_TRUE(wolf);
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
        const double x = (wolf->x - s.view().barrier->x) / s.mydat->scales;
        if (x > 520) step = -3;
        if (x < 250) step = 3;
        wolf->xstp = step;
        wolf->ystp = 0;
        const LevelView v = s.view();
        if (v.Glued && v.steering->KEY.xstp == 0 && v.steering->KEY.ystp == 0) ++still;
    };
    LevelBot bot(run);
    const BotResult r = playOut(run, bot, pace);
    expectWonUnhurt(r);
    EXPECT_GT(still, 0);
}

TEST(LevelBotCare, KeepsOutOfALitBombsBlast) {
    // Level 10 with its other hazards taken off: a bomb lit just ahead of the dog on its way to
    // the first sheep blasts a wide area round it; the dog keeps out of it until it is spent.
    // They leave the contacts and the wanderers at the end of the first frame of play.
    Actor* bomb = nullptr;
    const auto owned = started("level_10", [&bomb](LevelScreen& s) {
        for (Actor* a : s.view().scene->reg_dynamic) {
            if (a == s.hero()) continue;
            if (!bomb && a->prefix == "Bomb_") {
                bomb = a;
                continue;
            }
            s.queueRemoval(Registry::Dynamic, *a);
            s.queueRemoval(Registry::Mobile, *a);
        }
    });
    LevelRun& run = *owned;
    LevelScreen& s = *run.screen;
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
    ASSERT_EQ(s.view().healthbar, 0);
    Actor& heart = run.onField("heart");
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
        if (back < 0 && s.view().healthbar == 1) back = f;
        ++f;
    });
    EXPECT_TRUE(s.view()._isWon);
    ASSERT_GE(back, 0) << "the heart was never caught back";
    EXPECT_LT(back, 32 + 64);  // its immunity, then the way back
}

TEST(LevelBotCare, KeepsToOneSheepWhenTheWaysToTwoPartAtOnce) {
    // The dog stands in a corridor between two sheep almost as near as each other, one above it
    // and one below; the way to each leaves the corridor by the end nearer the other. Weighing
    // them afresh at every step, a dog would turn back and forth in the corridor for ever.
    FieldRun field({.walls = {{30, 250, 780, 10}, {190, 350, 780, 10}},
                    .pen = {620, 265, 100, 80},
                    .hero = {500, 305},
                    .sheep = {{310, 150}, {690, 450}},
                    .hazards = {}});
    LevelBot bot(*field.run);
    expectWonUnhurt(playOut(*field.run, bot));
}

TEST(LevelBotCare, WaitsAtTheGapAWolfPacesAcrossRatherThanSwingingRoundAndBack) {
    // A wall splits the field, with a gap just ahead of the dog and another far down at its
    // foot; on the far side a wolf paces fast up and down across the gap ahead. The dog waits by
    // the gap for the wolf to pass; a dog that took whichever way was clear at each moment would
    // turn back and forth between the two as the wolf came and went.
    FieldRun field({.walls = {{480, 30, 20, 270}, {480, 350, 20, 210}},
                    .pen = {800, 250, 150, 150},
                    .hero = {420, 325},
                    .sheep = {{650, 325}},
                    .hazards = {{"Wolf_", {540, 200}}}});
    LevelRun& run = *field.run;
    Actor* wolf = firstOf(*run.screen, "Wolf_");
    ASSERT_TRUE(wolf);
    int step = 4;
    auto pace = [&] {
        const double y = (wolf->y - run.screen->view().barrier->y) / run.record.scales;
        if (y > 450) step = -4;
        if (y < 200) step = 4;
        wolf->xstp = 0;
        wolf->ystp = step;
    };
    LevelBot bot(run);
    const BotResult r = playOut(run, bot, pace);
    expectWonUnhurt(r);
    EXPECT_LT(r.frames, 10 * 32) << "the sheep was penned only after " << r.frames << " frames";
}

TEST(LevelBotCare, SlipsOutBetweenTwoCreaturesThatCloseInOnItRatherThanStandStill) {
    // The dog takes up a sheep in the corner of two walls; two spiky creatures come at it, one
    // down the one wall and one along the other, too close together for the dog to keep its
    // usual distance from both but with room between them not to be touched. Waiting for them to
    // pass only lets them walk into it: it slips out between them while it still can.
    FieldRun field({.walls = {{700, 100, 10, 370}, {300, 460, 410, 10}},
                    .pen = {40, 40, 120, 120},
                    .hero = {680, 440},
                    .sheep = {{690, 445}},
                    .hazards = {{"Spikey_", {680, 330}}, {"Spikey_", {580, 440}}}});
    LevelRun& run = *field.run;
    std::vector<Actor*> creatures;
    for (Actor* a : run.screen->view().scene->reg_mobile) {
        if (a->prefix == "Spikey_") creatures.push_back(a);
    }
    ASSERT_EQ(creatures.size(), 2u);
    auto come = [&] {
        creatures[0]->xstp = 0;  // the one placed first, above the dog, comes down
        creatures[0]->ystp = 1;
        creatures[1]->xstp = 1;
        creatures[1]->ystp = 0;
    };
    LevelBot bot(run);
    expectWonUnhurt(playOut(run, bot, come));
}

}  // namespace
}  // namespace wh::test
