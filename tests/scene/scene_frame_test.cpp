#include <gtest/gtest.h>

#include "actors/scenery.h"
#include "runtime/device/clock.h"
#include "scene/scene.h"
#include "tests/actors/actor_helpers.h"
#include "tests/scene/scene_fakes.h"

namespace wh {
namespace {

using test::addFrames;
using test::makeTestActor;
using test::RecordingDrawer;
using test::shownIndex;

struct FrameScene {
    FrameScene() : scene(SceneOptions::home(), 1.0, RecordingDrawer{}.drawer()) {}
    Actor* add(const std::string& prefix, double x, double y, Rect content = {0, 0, 10, 10}) {
        auto actor = makeTestActor(prefix);
        auto box = std::make_unique<test::Box>(content);
        box->visible = false;  // hidden content counts in the bounds
        actor->addChild(std::move(box));
        actor->x = x;
        actor->y = y;
        Actor* raw = screen.addChild(std::move(actor));
        scene.reg_.push_back(raw);
        return raw;
    }
    Container screen;
    Scene scene;
};

TEST(Cull, ShowsOnlyActorsWhoseBoundsOverlapTheScreen) {
    FrameScene f;
    const Rect square{0, 0, 480, 320};
    Actor* inside = f.add("A_", 100, 100);
    Actor* left = f.add("B_", -30, 100);
    Actor* straddling = f.add("C_", -5, 100);
    Actor* below = f.add("D_", 100, 325);
    // Drawn to the left of its origin; mirrored, it reaches into the screen.
    Actor* mirrored = f.add("E_", -5, 100, Rect{-20, 0, 10, 10});
    mirrored->scaleX = -1;
    inside->visible = false;
    f.scene.cull(square);
    EXPECT_TRUE(inside->visible);
    EXPECT_FALSE(left->visible);
    EXPECT_TRUE(straddling->visible);
    EXPECT_FALSE(below->visible);
    EXPECT_TRUE(mirrored->visible);

    // Scrolled back into view, it shows again.
    left->x = 10;
    f.scene.cull(square);
    EXPECT_TRUE(left->visible);
}

TEST(DepthOrder, SortsByNumericYAndRaisesOnlyShownActors) {
    FrameScene f;
    auto background = std::make_unique<Container>();
    Container* map = f.screen.addChild(std::move(background));
    Actor* low = f.add("Low_", 0, 100);
    Actor* high = f.add("High_", 0, 20);
    Actor* hidden = f.add("Hidden_", 0, 5);
    hidden->visible = false;
    f.screen.setChildIndex(map, f.screen.numChildren() - 1);  // something on top of them all

    f.scene.depthOrder();
    EXPECT_EQ(f.scene.reg_, (std::vector<Actor*>{hidden, high, low}));
    // 20 behind 100 (as text, "100" would sort first), both above the other children.
    EXPECT_EQ(f.screen.getChildIndex(low), f.screen.numChildren() - 1);
    EXPECT_EQ(f.screen.getChildIndex(high), f.screen.numChildren() - 2);
    EXPECT_LT(f.screen.getChildIndex(map), f.screen.getChildIndex(high));
    // The hidden actor is not raised: it stays below the child that was above it.
    EXPECT_LT(f.screen.getChildIndex(hidden), f.screen.getChildIndex(map));
}

TEST(DeferredRemoval, AppliesEachEntryOnceWhereTheRegistryHoldsTheActor) {
    FrameScene f;
    Actor* a = f.add("A_", 0, 0);
    Actor* b = f.add("B_", 0, 0);
    f.scene.reg_mobile = {a, b, a};
    f.scene.reg_dynamic = {b};

    f.scene.deferredRemoval();  // nothing queued: nothing changes
    EXPECT_EQ(f.scene.reg_mobile, (std::vector<Actor*>{a, b, a}));

    f.scene.queueRemoval(Registry::Mobile, *a);   // first occurrence only
    f.scene.queueRemoval(Registry::Dynamic, *a);  // not listed there: no change
    f.scene.queueRemoval(Registry::Dynamic, *b);
    f.scene.queueRemoval(Registry::Dynamic, *b);  // the same entry twice: out once
    // Until the removal step the actors stay listed.
    EXPECT_EQ(f.scene.reg_dynamic, std::vector<Actor*>{b});
    f.scene.deferredRemoval();
    EXPECT_EQ(f.scene.reg_mobile, (std::vector<Actor*>{b, a}));
    EXPECT_TRUE(f.scene.reg_dynamic.empty());
    EXPECT_EQ(f.scene.reg_.size(), 2u);
    EXPECT_TRUE(f.scene.reg_garbage.empty());

    // Applied once: the queue is empty, so a second pass takes nothing more.
    f.scene.deferredRemoval();
    EXPECT_EQ(f.scene.reg_mobile, (std::vector<Actor*>{b, a}));
}

// An actor whose release appends another actor to the list being stepped and queues its own
// removal, as hazards do through their screen.
class Appender : public Actor {
  public:
    Appender(Scene& s, Actor& other) : Actor("App_", FormSpec{}), scene_(s), other_(other) {}
    void hit_release() override {
        playhead = 0;
        scene_.animate.push_back(&other_);
        scene_.queueRemoval(Registry::Dynamic, *this);
    }

  private:
    Scene& scene_;
    Actor& other_;
};

TEST(AnimationStep, AnActorAppendedDuringTheWalkIsFirstSteppedNextTime) {
    FrameScene f;
    Actor* late = f.add("Late_", 0, 0);
    addFrames(*late, late->IDL, 3);
    late->zstp = &late->IDL;
    late->playhead = 1;
    late->player = PlayMode::rA;

    auto appender = std::make_unique<Appender>(f.scene, *late);
    addFrames(*appender, appender->IDL, 1);
    appender->zstp = &appender->IDL;
    appender->player = PlayMode::pA;
    appender->current = 1;
    appender->playhead = 1;
    Actor* app = f.screen.addChild(std::move(appender));
    f.scene.reg_dynamic = {app};

    f.scene.buildAnimate(true);
    f.scene.animationStep();
    EXPECT_EQ(f.scene.animate.size(), 2u);
    EXPECT_EQ(late->current, 0);  // appended during the walk: not stepped in it
    EXPECT_EQ(f.scene.reg_dynamic, std::vector<Actor*>{app});  // removal waits for the end
    f.scene.deferredRemoval();
    EXPECT_TRUE(f.scene.reg_dynamic.empty());

    f.scene.animationStep();
    EXPECT_EQ(late->current, 1);
    EXPECT_EQ(shownIndex(late->IDL), 0);
}

TEST(AnimationStep, StepsFixedThenDynamicAndSkipsCulledActors) {
    FrameScene f;
    Actor* hud = f.add("Hud_", 0, 0);
    Actor* culled = f.add("Far_", 0, 0);
    for (Actor* a : {hud, culled}) {
        addFrames(*a, a->IDL, 2);
        a->zstp = &a->IDL;
        a->player = PlayMode::pA;
        a->playhead = 1;
    }
    auto panel = std::make_unique<Container>();
    panel->visible = false;  // a hidden HUD panel does not stop its own visible actors
    Container* group = f.screen.addChild(std::move(panel));
    group->addChild(f.screen.removeChild(hud));
    culled->visible = false;
    f.scene.reg_fixed = {hud};
    f.scene.reg_dynamic = {culled};

    f.scene.buildAnimate(false);
    EXPECT_EQ(f.scene.animate, std::vector<Actor*>{hud});
    f.scene.buildAnimate(true);
    EXPECT_EQ(f.scene.animate, (std::vector<Actor*>{hud, culled}));
    for (int i = 0; i < 5; ++i) f.scene.animationStep();
    EXPECT_GT(hud->current, 0);
    EXPECT_EQ(culled->current, 0);
}

TEST(SceneryInPlay, AMultiFrameSetShowsOnlyItsFirstFrame) {
    for (const SceneOptions& options : {SceneOptions::home(), SceneOptions::level()}) {
        test::FakeLibrary library;
        library.addSet("Tree1_IDL", 3);
        Container screen;
        Scene scene(options, 1.0, RecordingDrawer{}.drawer());
        ScriptedRandom random({}, 0.6);  // a moving actor would start on frame 1
        scene.random = &random;
        Actor* tree = screen.addChild(std::make_unique<Scenery>("Tree1_", Scenery::standardForm()));
        tree->x = 100;
        tree->y = 100;
        scene.Register(screen, library);
        scene.Render(library);
        scene.placeAndInit(screen, 240, 160);
        ASSERT_EQ(tree->IDL.size(), 3u);
        EXPECT_EQ(scene.reg_, std::vector<Actor*>{tree});
        EXPECT_TRUE(scene.reg_dynamic.empty() && scene.reg_fixed.empty());
        for (int i = 0; i < 6; ++i) {
            scene.cull({0, 0, 480, 320});
            scene.depthOrder();
            scene.buildAnimate(true);
            scene.animationStep();
            scene.deferredRemoval();
            EXPECT_EQ(shownIndex(tree->IDL), 0) << "frame " << i;
        }
        EXPECT_EQ(tree->playhead, 0);
    }
}

}  // namespace
}  // namespace wh
