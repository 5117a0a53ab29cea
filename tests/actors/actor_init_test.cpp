#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor.h"
#include "actors/scenery.h"
#include "runtime/device/clock.h"
#include "tests/actors/actor_helpers.h"

namespace wh {
namespace {

using test::addFrames;
using test::shownIndex;

// The eight steps before shuffling, for speed m.
std::vector<DirectionStep> unshuffled(int m) {
    return {{0, m, Facing::L},   {0, -m, Facing::L}, {m, 0, Facing::R},  {-m, 0, Facing::L},
            {-m, -m, Facing::L}, {m, m, Facing::R},  {-m, m, Facing::L}, {m, -m, Facing::R}};
}

std::unique_ptr<Actor> makeActor(int mob, bool fixed, int idleFrames) {
    FormSpec form;
    form.mob = mob;
    form.fixed = fixed;
    auto actor = std::make_unique<Actor>("Test_", form);
    actor->create();
    addFrames(*actor, actor->IDL, idleFrames);
    return actor;
}

struct InitCase {
    const char* what;
    int mob;
    bool fixed;
    int idleFrames;
    std::vector<double> script;  // 8 shuffle draws, then (when moving) the step and the frame
    int step;                    // index into `direct` of the start step
    int current;
    int playhead;
    bool mirrored;
};

class InitTable : public ::testing::TestWithParam<InitCase> {};

TEST_P(InitTable, StartStepFrameAndFacing) {
    const InitCase& c = GetParam();
    auto actor = makeActor(c.mob, c.fixed, c.idleFrames);
    ScriptedRandom random;
    for (double v : c.script) random.feedUnchecked(v);  // "draw of one" is outside [0, 1)
    actor->attach(nullptr, &random);
    actor->init();

    ASSERT_EQ(actor->direct.size(), 8u);
    EXPECT_TRUE(actor->tmp.empty());
    EXPECT_EQ(actor->current, c.current);
    EXPECT_EQ(actor->playhead, c.playhead);
    EXPECT_EQ(actor->xstp, actor->direct[c.step].x);
    EXPECT_EQ(actor->ystp, actor->direct[c.step].y);
    EXPECT_EQ(actor->qstp, actor->direct[c.step].q);
    EXPECT_EQ(actor->zstp, &actor->IDL);
    EXPECT_EQ(actor->scaleX, c.mirrored ? -1.0 : 1.0);
    EXPECT_EQ(shownIndex(actor->IDL), c.idleFrames > 0 ? c.current : -1);
    EXPECT_EQ(actor->visual, c.idleFrames > 0 ? actor->IDL[c.current] : nullptr);
    // Still actors draw only the shuffle; moving ones also the step and the frame.
    EXPECT_EQ(random.draws(), c.playhead ? 10 : 8);
}

// Shuffle draws of 0 keep the table order: down, up, right, left, up-left, down-right, ...
const std::vector<double> kInOrder(8, 0.0);
std::vector<double> withStart(double step, double frame) {
    std::vector<double> s = kInOrder;
    s.push_back(step);
    s.push_back(frame);
    return s;
}

std::string caseName(const ::testing::TestParamInfo<InitCase>& param) {
    std::string n = param.param.what;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
}

INSTANTIATE_TEST_SUITE_P(
    Actor, InitTable,
    ::testing::Values(
        // Fixed: still on the first frame whatever its speed and frame count.
        InitCase{"fixed", 3, true, 4, kInOrder, 0, 0, 0, false},
        // Speed 0: eight zero steps, still, never mirrored.
        InitCase{"still", 0, false, 4, kInOrder, 0, 0, 0, false},
        // One idle frame: heads along the first step, does not animate and is not mirrored
        // even though that step faces right.
        InitCase{"one frame facing R", 2, false, 1, {0.3, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, false},
        // Moving: random step (0.3 * 8 -> 2, "right") and frame (0.5 * 4 -> 2), mirrored.
        InitCase{"moving right", 3, false, 4, withStart(0.3, 0.5), 2, 2, 1, true},
        // Moving left (0.4 * 8 -> 3): not mirrored; 0.99 * 4 -> frame 3.
        InitCase{"moving left", 3, false, 4, withStart(0.4, 0.99), 3, 3, 1, false},
        // A draw of exactly 1 is held to the last step and frame, never past the end.
        InitCase{"draw of one", 3, false, 4, withStart(1.0, 1.0), 7, 3, 1, true},
        // An empty idle set: still, shows nothing.
        InitCase{"no idle frames", 3, false, 0, kInOrder, 0, 0, 0, false}),
    caseName);

TEST(ActorInit, ShuffleDrawsPickFromTheRemainingSteps) {
    auto actor = makeActor(2, true, 1);
    // Always the last remaining entry: the steps come out in reverse order.
    ScriptedRandom lastEach({}, 0.999);
    actor->attach(nullptr, &lastEach);
    actor->init();
    std::vector<DirectionStep> expected = unshuffled(2);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(actor->direct, expected);

    // 0.5 of 8 -> 4 (up-left), then 0.5 of 7 -> 3 (left), then 0 each: the rest in order.
    auto other = makeActor(2, true, 1);
    ScriptedRandom mixed({0.5, 0.5});
    other->attach(nullptr, &mixed);
    other->init();
    const auto base = unshuffled(2);
    EXPECT_EQ(other->direct, (std::vector<DirectionStep>{base[4], base[3], base[0], base[1],
                                                         base[2], base[5], base[6], base[7]}));
}

TEST(ActorInit, ShuffleIsAlwaysAPermutationOfTheEightSteps) {
    auto sorted = [](std::vector<DirectionStep> v) {
        std::sort(v.begin(), v.end(), [](const DirectionStep& a, const DirectionStep& b) {
            return std::tie(a.x, a.y, a.q) < std::tie(b.x, b.y, b.q);
        });
        return v;
    };
    const auto expected = sorted(unshuffled(4));
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        auto actor = makeActor(4, false, 3);
        SystemRandom random(seed);
        actor->attach(nullptr, &random);
        actor->init();
        ASSERT_EQ(sorted(actor->direct), expected) << "seed " << seed;
    }
}

TEST(ActorInit, WithoutARandomSourceItSaysSo) {
    auto actor = makeActor(1, false, 2);
    EXPECT_THROW(actor->init(), std::logic_error);
}

TEST(ActorCreate, RemovesTheEditorDrawingAndSetsTheClassValues) {
    FormSpec form;
    form.mob = 3;
    form.player = PlayMode::pR;
    form.fixed = true;
    form.pointer = true;
    form.hidden = true;
    form.hasState = true;
    Actor actor("Test_", form);
    auto drawing = std::make_unique<Container>();
    drawing->name = "clip";
    actor.addChild(std::move(drawing));
    auto area = std::make_unique<Container>();
    area->name = "barrier";
    actor.addChild(std::move(area));
    actor.player = PlayMode::rA;
    actor.busy = 9;
    actor.mob = 1;

    actor.create();
    EXPECT_EQ(actor.getChildByName("clip"), nullptr);
    EXPECT_NE(actor.barrier(), nullptr);
    EXPECT_EQ(actor.barrier2(), nullptr);
    EXPECT_EQ(actor.prefix, "Test_");
    EXPECT_EQ(actor.mob, 3);
    EXPECT_EQ(actor.player, PlayMode::pR);
    EXPECT_EQ(actor.busy, 0);
    EXPECT_TRUE(actor.Fixed);
    EXPECT_TRUE(actor.takesPresses);
    EXPECT_TRUE(actor.handCursor);
    EXPECT_FALSE(actor.visible);
    EXPECT_EQ(actor.STATE, ActorState::IDL);
    EXPECT_EQ(actor.current, 0);
    EXPECT_EQ(actor.playhead, 0);
    EXPECT_EQ(actor.qstp, Facing::none);
    EXPECT_EQ(actor.zstp, nullptr);
    EXPECT_EQ(actor.visual, nullptr);
}

TEST(ActorCreate, ScenerySetsOnlyTheCommonValues) {
    Scenery tree("Tree1_", Scenery::standardForm());
    tree.takesPresses = true;  // whatever the editor content said
    tree.create();
    EXPECT_EQ(tree.prefix, "Tree1_");
    EXPECT_EQ(tree.mob, 0);
    EXPECT_EQ(tree.player, PlayMode::rR);
    EXPECT_FALSE(tree.Fixed);
    EXPECT_FALSE(tree.takesPresses);
    EXPECT_TRUE(tree.visible);
    EXPECT_EQ(tree.STATE, ActorState::none);
}

}  // namespace
}  // namespace wh
