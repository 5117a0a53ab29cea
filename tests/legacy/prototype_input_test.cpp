// Steering the prototype's hero: the arrow keys, a touch drag and tilting, with the sector tables
// at their boundaries.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/legacy/legacy_fixtures.h"

namespace wh {
namespace {

using test::Field;
using test::FieldPlan;

struct Sector {
    int degrees;
    const char* str;   // "" when the hero keeps its list and facing
    const char* side;  // the facing then ("" when unchanged)
};

// The direction list an actor names `key` ("D" .. "DL").
const FrameList* listNamed(const DirectionActor& a, std::string_view key) {
    const std::pair<std::string_view, const FrameList*> lists[] = {
        {"D", a.D}, {"DR", a.DR}, {"R", a.R}, {"UR", a.UR},
        {"U", a.U}, {"UL", a.UL}, {"L", a.L}, {"DL", a.DL}};
    for (const auto& [name, list] : lists)
        if (name == key) return list;
    return nullptr;
}

// The hero starts (every random number 0) on its list D facing "L", unmirrored.
void expectTurn(const Field& f, const Sector& s, const std::string& where) {
    const ProtoHero& hero = *f.view().hero;
    EXPECT_EQ(f.view().KEY.str, s.str) << where;
    if (*s.str) {
        EXPECT_EQ(hero.zstp, listNamed(hero, s.str)) << where;
        EXPECT_EQ(text(hero.qstp), s.side) << where;
        EXPECT_EQ(hero.scaleX < 0, std::string(s.side) == "R") << where;
    } else {
        EXPECT_EQ(hero.zstp, hero.D) << where;
        EXPECT_EQ(hero.qstp, Facing::L) << where;
    }
}

TEST(PrototypeInput, TouchDragSectorsAtTheirBoundaries) {
    const std::vector<Sector> sectors = {
        {0, "R", "R"},     {22, "R", "R"},    {23, "DR", "R"},  {67, "DR", "R"},  {68, "D", "L"},
        {80, "D", "L"},    {90, "D", "L"},    {91, "DL", "L"},  {100, "DL", "L"}, {157, "DL", "L"},
        {158, "L", "L"},   {179, "L", "L"},   {180, "", ""},    {-179, "L", "L"}, {-158, "L", "L"},
        {-157, "UL", "L"}, {-113, "UL", "L"}, {-112, "U", "L"}, {-68, "U", "L"},  {-67, "UR", "R"},
        {-23, "UR", "R"},  {-22, "R", "R"},
    };
    for (const Sector& s : sectors) {
        Field f(FieldPlan{}, ControlMode::touch);
        const double a = s.degrees * std::numbers::pi / 180;
        // Far enough that the pad's whole-unit place keeps the whole-degree angle.
        const double dx = std::round(1000 * std::cos(a));
        const double dy = std::round(1000 * std::sin(a));
        f.input.dispatchTouch(TouchPhase::Begin, 3, 100, 100);
        f.input.dispatchTouch(TouchPhase::Move, 3, 100 + dx, 100 + dy);
        const std::string where = std::to_string(s.degrees) + " degrees";
        expectTurn(f, s, where);
        const PrototypeLevelView v = f.view();
        EXPECT_EQ(v.KEY.xstp, int(std::floor(8 * std::cos(a) + 0.5))) << where;
        EXPECT_EQ(v.KEY.ystp, int(std::floor(8 * std::sin(a) + 0.5))) << where;
        EXPECT_EQ(v.dpad->rotation, s.degrees) << where;
        EXPECT_TRUE(v.dpad->visible) << where;
    }
}

TEST(PrototypeInput, ATouchMovedBackOntoItsStartSteersRightAndOneThatNeverMovesNeverSteers) {
    Field f(FieldPlan{}, ControlMode::touch);
    f.input.dispatchTouch(TouchPhase::Begin, 3, 100.4, 99.6);  // starts at (100, 100)
    EXPECT_EQ(f.sounds.audio.loopsPlaying().size(), 2u);       // the music and the footsteps
    EXPECT_FALSE(f.view().dpad->visible);
    EXPECT_EQ(f.view().KEY.xstp, 0);
    f.input.dispatchTouch(TouchPhase::Move, 3, 100, 100);  // atan2(0, 0) is 0: right
    EXPECT_EQ(f.view().KEY.xstp, 8);
    EXPECT_EQ(f.view().KEY.ystp, 0);
    EXPECT_EQ(f.view().KEY.str, "R");
    // A second finger is ignored, its moves and end too.
    f.input.dispatchTouch(TouchPhase::Begin, 4, 300, 300);
    f.input.dispatchTouch(TouchPhase::Move, 4, 300, 400);
    f.input.dispatchTouch(TouchPhase::End, 4, 300, 400);
    EXPECT_EQ(f.view().KEY.str, "R");
    EXPECT_EQ(f.view().touchID, 3);
    f.input.dispatchTouch(TouchPhase::End, 3, 100, 100);
    EXPECT_EQ(f.view().KEY.xstp, 0);
    EXPECT_FALSE(f.view().dpad->visible);
    EXPECT_FALSE(f.view().touchMoveAttached);
    EXPECT_EQ(f.sounds.audio.loopsPlaying(), std::vector<std::string>{"Music"});
    EXPECT_EQ(f.view().KEY.str, "R");  // the hero keeps its list and facing

    Field still(FieldPlan{}, ControlMode::touch);
    still.input.dispatchTouch(TouchPhase::Begin, 5, 100, 100);
    still.input.dispatchTouch(TouchPhase::End, 5, 100, 100);
    EXPECT_FALSE(still.view().dpad->visible);
    EXPECT_EQ(still.view().KEY.str, "");
    std::vector<std::string> loops;
    for (const auto& e : still.sounds.audio.events())
        if (e.kind == RecordingAudio::Event::Kind::Loop) loops.push_back(e.sound);
    EXPECT_EQ(loops, (std::vector<std::string>{"Music", "FootSteps"}));
}

TEST(PrototypeInput, TiltSectorsAreTheDragsTurnedHalfACircle) {
    const std::vector<Sector> sectors = {
        {0, "L", "L"},    {22, "L", "L"},  {23, "UL", "L"},  {67, "UL", "L"},   {68, "U", "L"},
        {90, "U", "L"},   {91, "UR", "R"}, {157, "UR", "R"}, {158, "R", "R"},   {179, "R", "R"},
        {180, "", ""},    {-180, "", ""},  {-179, "R", "R"}, {-157, "DR", "R"}, {-113, "DR", "R"},
        {-112, "D", "L"}, {-68, "D", "L"}, {-67, "DL", "L"}, {-23, "DL", "L"},  {-22, "L", "L"},
    };
    for (const Sector& s : sectors) {
        Field f(FieldPlan{}, ControlMode::gyro);
        f.input.dispatchAccelerometer({0, 0.5, 0.8});  // the level attitude
        EXPECT_EQ(f.view().KEY.xstp, 0);
        const double a = s.degrees * std::numbers::pi / 180;
        // dy = -(y - 0.5); at +-180 degrees dy is +0 or -0.
        const double y = s.degrees == -180 ? 0.5 : 0.5 - std::sin(a);
        const double x = std::abs(s.degrees) == 180 ? -1 : std::cos(a);
        f.input.dispatchAccelerometer({x, y, 0});
        const std::string where = "tilt " + std::to_string(s.degrees);
        expectTurn(f, s, where);
        EXPECT_EQ(f.view().KEY.xstp, -int(std::floor(8 * std::cos(a) + 0.5))) << where;
    }
}

TEST(PrototypeInput, TiltRoundsBeforeItTurnsTheSignAndItsFirstReadingOnlyCalibrates) {
    Field f(FieldPlan{}, ControlMode::gyro);
    ASSERT_EQ(f.view().speed, 8);
    f.input.dispatchAccelerometer({0.3, 0, 0.9});  // level: a y of exactly 0
    EXPECT_EQ(f.view().ytilt, 0);
    EXPECT_EQ(f.view().KEY.xstp, 0);
    // A tilt whose cosine is exactly 0.5625: 8 x 0.5625 = 4.5 rounds to 5, then turned: -5
    // (not -4, -4.5 rounded); 8 x 0.8268 = 6.61 gives -7.
    ASSERT_EQ(8 * std::cos(std::atan2(0.8267972847076844, 0.5625)), 4.5);
    f.input.dispatchAccelerometer({0.5625, -0.8267972847076844, 0});
    EXPECT_EQ(f.view().KEY.xstp, -5);
    EXPECT_EQ(f.view().KEY.ystp, -7);
    // However slight the tilt, steering is at full speed.
    f.input.dispatchAccelerometer({0.001, 0, 0});
    EXPECT_EQ(f.view().KEY.xstp, -8);
    // The footsteps sound throughout play in this mode.
    EXPECT_EQ(f.sounds.audio.loopsPlaying(), (std::vector<std::string>{"Music", "FootSteps"}));
}

TEST(PrototypeInput, ArrowKeysAddUpIgnoreRepeatsAndTurnTheHero) {
    struct Press {
        bool down;
        int code;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        int x, y;
        const char* str;
        const char* side;
    };
    const std::vector<Case> cases = {
        {"right", {{true, keys::Right}}, 8, 0, "R", "R"},
        {"right then up", {{true, keys::Right}, {true, keys::Up}}, 8, -8, "UR", "R"},
        {"right then up, right let go",
         {{true, keys::Right}, {true, keys::Up}, {false, keys::Right}},
         0,
         -8,
         "U",
         "L"},
        {"left and right cancel", {{true, keys::Left}, {true, keys::Right}}, 0, 0, "", ""},
        {"a held key's repeats add nothing",
         {{true, keys::Down}, {true, keys::Down}, {true, keys::Down}},
         0,
         8,
         "D",
         "L"},
        {"another key and an unheld key's release change nothing",
         {{true, keys::Space}, {true, 65}, {false, keys::Up}},
         0,
         0,
         "",
         ""},
        {"all let go: the last list and facing stay",
         {{true, keys::Left}, {true, keys::Down}, {false, keys::Left}, {false, keys::Down}},
         0,
         0,
         "",
         ""},
    };
    for (const Case& c : cases) {
        Field f(FieldPlan{});
        for (const Press& p : c.presses) {
            if (p.down)
                f.input.dispatchKeyDown(p.code);
            else
                f.input.dispatchKeyUp(p.code);
        }
        const PrototypeLevelView v = f.view();
        EXPECT_EQ(v.KEY.xstp, c.x) << c.what;
        EXPECT_EQ(v.KEY.ystp, c.y) << c.what;
        EXPECT_EQ(v.KEY.str, c.str) << c.what;
        if (*c.side) {
            EXPECT_EQ(text(v.hero->qstp), c.side) << c.what;
        }
    }
    // Let go after left and down, the hero keeps the list of its last step (DL) and its facing.
    Field f(FieldPlan{});
    f.input.dispatchKeyDown(keys::Left);
    f.input.dispatchKeyDown(keys::Down);
    f.input.dispatchKeyUp(keys::Left);
    f.input.dispatchKeyUp(keys::Down);
    EXPECT_EQ(f.view().hero->zstp, f.view().hero->D);  // "D" came last
    EXPECT_EQ(f.sounds.audio.loopsPlaying(), std::vector<std::string>{"Music"});
    // In this mode the action button stays hidden throughout play.
    f.frames(3);
    EXPECT_FALSE(f.view().action->visible);
    EXPECT_FALSE(f.view().square->visible);
}

}  // namespace
}  // namespace wh
