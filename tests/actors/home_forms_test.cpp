// The home forms of the dog, the sheep and the storm cloud, against a host that records what
// they ask of their screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/home_classes.h"
#include "runtime/content/class_registry.h"
#include "runtime/device/clock.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "tests/actors/actor_helpers.h"
#include "tests/actors/make_kind.h"
#include "tests/support/recording_host.h"

namespace wh {
namespace {

using test::addFrames;
using test::makeKind;

// Goes through the registry with an empty form, a class's only one. The symbol is passed apart
// from the class name because the two differ here, as in "Hound_" for HomeHound.
std::unique_ptr<Clip> makeThroughRegistry(const ClassRegistry& registry, const char* symbol,
                                          const char* className) {
    return registry.make(ClassBinding{symbol, className, "", nullptr});
}

TEST(HomeForms, ClassesRegisterWithTheirPrefixesAndCreationValues) {
    ClassRegistry registry;
    registerHomeClasses(registry);
    struct Case {
        const char* className;
        const char* symbol;
        const char* prefix;
        int mob;
    };
    const Case cases[] = {{"HomeHound", "Hound_", "Hound_", 2},
                          {"HomeSheep", "Sheep_", "Sheep_", 1},
                          {"HomeCloud", "Cloud_", "Cloud_", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto clip = makeThroughRegistry(registry, c.symbol, c.className);
        auto* actor = dynamic_cast<Actor*>(clip.get());
        ASSERT_NE(actor, nullptr);
        // The fields below are read after create(); the expected prefix is the symbol's name, not
        // the class's.
        actor->create();
        EXPECT_EQ(actor->prefix, c.prefix);
        EXPECT_EQ(actor->mob, c.mob);
        EXPECT_EQ(actor->player, PlayMode::rR);
        EXPECT_FALSE(actor->Fixed);
        EXPECT_FALSE(actor->airlement);
        EXPECT_EQ(actor->STATE, ActorState::none);
        EXPECT_FALSE(actor->takesPresses);
    }
    // A form the classes do not have makes nothing.
    EXPECT_EQ(registry.make(ClassBinding{"Cloud_", "HomeCloud", "dropping", nullptr}), nullptr);
}

TEST(HomeForms, DogWandersFromARandomFrameWithARandomStep) {
    auto made = makeKind("HomeHound");
    Actor& dog = *made;
    dog.create();
    // Six frames must be there before init(), since the start frame is drawn from their number:
    // 0.5 of 6 gives frame 3.
    addFrames(dog, dog.IDL, 6);
    // Shuffle draws (8 picks), then the start step and the start frame.
    ScriptedRandom random({0, 0, 0, 0, 0, 0, 0, 0, 0.3, 0.5});
    dog.attach(nullptr, &random);
    dog.init();
    EXPECT_EQ(dog.playhead, 1);
    EXPECT_EQ(dog.current, 3);
    // The step comes from a shuffled list, so the test only asks that the dog moves at all and
    // does not fix a direction.
    EXPECT_GT(std::abs(dog.xstp) + std::abs(dog.ystp), 0);
    EXPECT_EQ(test::shownIndex(dog.IDL), 3);
}

// The three home actors on one map, which owns them; the raw pointers stay valid as long as the
// fixture. The host gets the dog but no pen, so a test that wants a sheep penned has to set one.
struct Fixture {
    Container map;
    test::RecordingHost host;
    ScriptedRandom random{{}, 0.0};
    Actor* cloud = nullptr;
    Actor* sheep = nullptr;
    Actor* dog = nullptr;

    // `script` holds the draws in order. init() is not called here and the set-up draws nothing,
    // so the first scripted number goes to the release under test. In return, each test sets by
    // hand the steps, facing or frame set it relies on.
    explicit Fixture(std::vector<double> script = {}) : random(std::move(script), 0.0) {
        cloud = map.addChild(makeKind("HomeCloud"));
        sheep = map.addChild(makeKind("HomeSheep"));
        dog = map.addChild(makeKind("HomeHound"));
        // The host adds the actor's name to some of its records, as in "append cloud".
        cloud->name = "cloud";
        sheep->name = "sheep";
        dog->name = "dog";
        for (Actor* a : std::initializer_list<Actor*>{cloud, sheep, dog}) {
            a->create();
            a->attach(&host, &random);
            addFrames(*a, a->IDL, 3);
        }
        addFrames(*cloud, cloud->WIN, 3);
        host.dog = dog;
    }
};

// The eight directions in a fixed order, put in place of an actor's own list so that a draw picks
// a known step: the draw times 8, rounded down, is the index. A step faces right only when its x
// is positive; straight up and down face left.
const std::vector<DirectionStep> kSteps = {
    {0, 1, Facing::L},   {0, -1, Facing::L}, {1, 0, Facing::R},  {-1, 0, Facing::L},
    {-1, -1, Facing::L}, {1, 1, Facing::R},  {-1, 1, Facing::L}, {1, -1, Facing::R}};

TEST(HomeForms, CloudStrikeDropsTheCarriedSheepBeforeTheHit) {
    Fixture f;
    // With no pen the dropped sheep walks on, and for that it needs a list to pick its step from.
    f.sheep->direct = kSteps;
    f.host.glued = f.sheep;
    f.cloud->zstp = &f.cloud->IDL;

    f.cloud->hit_hero();

    const std::vector<std::string> expected = {"setGlued none", "remove reg_mobile cloud",
                                               "sound lightningstorm", "Heart_Loose"};
    EXPECT_EQ(f.host.calls, expected);
    EXPECT_EQ(f.cloud->busy, 32);
    EXPECT_EQ(f.cloud->zstp, &f.cloud->WIN);
    EXPECT_EQ(f.cloud->player, PlayMode::pR);
    EXPECT_EQ(f.cloud->current, 1);
    EXPECT_EQ(f.cloud->playhead, 1);
}

TEST(HomeForms, CloudLeavesItsStrikeInANewRandomStepAndRejoinsTheWanderers) {
    struct Case {
        double r;
        Facing facingBefore;
        int x, y;
        Facing facingAfter;
        bool mirrored;
    };
    const Case cases[] = {
        {0.30, Facing::L, 1, 0, Facing::R, true},    // index 2: turns to the right, mirrors
        {0.40, Facing::L, -1, 0, Facing::L, false},  // index 3: same facing, no mirror
        {0.99, Facing::R, 1, -1, Facing::R, false},  // index 7, the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // A new fixture for each case: the script holds a single draw, and the record must show
        // one append only.
        Fixture f({c.r});
        f.cloud->direct = kSteps;
        f.cloud->qstp = c.facingBefore;
        const double scaleBefore = f.cloud->scaleX;
        f.cloud->zstp = &f.cloud->WIN;
        f.cloud->player = PlayMode::pR;
        // Called directly instead of playing the strike to its end. It undoes what the strike set:
        // back to the idle set and its looping mode, and into the wanderers again.
        f.cloud->hit_release();
        EXPECT_EQ(f.cloud->xstp, c.x);
        EXPECT_EQ(f.cloud->ystp, c.y);
        EXPECT_EQ(f.cloud->qstp, c.facingAfter);
        // Mirroring flips the sign only when the facing changes. The last case already faces right
        // and keeps its scale, though its new step faces right as well.
        EXPECT_EQ(f.cloud->scaleX, c.mirrored ? -scaleBefore : scaleBefore);
        EXPECT_EQ(f.cloud->zstp, &f.cloud->IDL);
        EXPECT_EQ(f.cloud->player, PlayMode::rR);
        EXPECT_EQ(f.cloud->current, 1);
        EXPECT_EQ(f.cloud->playhead, 1);
        EXPECT_EQ(f.host.calls, std::vector<std::string>{"append cloud"});
    }
}

TEST(HomeForms, SheepDroppedOutsideThePenWandersOffInARandomStep) {
    Fixture f({0.7});  // index 5: (1, 1) facing "R"
    f.sheep->direct = kSteps;
    f.sheep->qstp = Facing::L;
    f.sheep->xstp = -1;
    // The dog stands outside the pen, which runs from 100 to 120 both ways. The draw 0.7 times 8
    // is 5.6, hence index 5.
    f.dog->x = 40;
    f.dog->y = 25;
    auto pen = Shape::rectangle(100, 100, 20, 20, Paint::solid(0xFF00FF00));
    // The host keeps a plain pointer, so `pen` has to live until the release is done.
    f.host.pen = pen.get();

    f.sheep->hit_release();

    EXPECT_EQ(f.sheep->x, 40);
    EXPECT_EQ(f.sheep->y, 25);
    EXPECT_EQ(f.sheep->xstp, 1);
    EXPECT_EQ(f.sheep->ystp, 1);
    EXPECT_EQ(f.sheep->qstp, Facing::R);
    EXPECT_LT(f.sheep->scaleX, 0);
    // The test never makes this sheep the carried one, yet the release still lets go of it; no
    // chime or collection follows.
    EXPECT_EQ(f.host.calls, std::vector<std::string>{"setGlued none"});
}

TEST(HomeForms, SheepDroppedWhereTheDogStandsInThePenIsPennedThere) {
    Fixture f({0.7});
    f.sheep->direct = kSteps;
    f.sheep->xstp = -1;
    f.sheep->qstp = Facing::L;
    // Inside the pen on both axes: 110 and 105 lie between 100 and 120.
    f.dog->x = 110;
    f.dog->y = 105;
    auto pen = Shape::rectangle(100, 100, 20, 20, Paint::solid(0xFF00FF00));
    f.host.pen = pen.get();

    f.sheep->hit_release();

    const std::vector<std::string> expected = {"setGlued none", "sound magicchime",
                                               "Sheep_Collect sheep"};
    EXPECT_EQ(f.host.calls, expected);
    EXPECT_EQ(f.sheep->x, 110);
    EXPECT_EQ(f.sheep->xstp, -1);  // penned: keeps its step
    // The scripted 0.7 is left unused: a penned sheep picks no new step, where a drop outside
    // would have taken (1, 1).
    EXPECT_EQ(f.random.draws(), 0);
}

}  // namespace
}  // namespace wh
