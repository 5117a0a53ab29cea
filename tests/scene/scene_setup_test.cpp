/*
 * Tests how a scene turns a container of children into actor lists, cached frame images and
 * started actors. The steps build on one another: Register sorts the children and lists one job
 * per symbol found, Render draws each job once and hands frame bitmaps to the actors waiting for
 * it, and placeAndInit scales positions and shows a first frame. A fake library supplies symbols
 * with known frame bounds and counts lookups and creations, while a recording drawer notes each
 * draw call. The CacheElements tests skip the actors and check the rounding and the edge cases of
 * a single symbol.
 */
#include <gtest/gtest.h>

#include "actors/actor_classes.h"
#include "runtime/device/clock.h"
#include "scene/scene.h"
#include "tests/actors/actor_helpers.h"
#include "tests/scene/scene_fakes.h"

namespace wh {
namespace {

using test::FakeLibrary;
using test::makeTestActor;
using test::RecordingDrawer;

// Sets mob alone, so fixed keeps its default and such an actor stays out of reg_fixed.
FormSpec speed(int mob) {
    FormSpec f;
    f.mob = mob;
    return f;
}
FormSpec fixedForm() {
    FormSpec f;
    f.fixed = true;
    return f;
}

// A level-like screen: hero, two wolves, a static sheep, a wandering sheep, a tree, a button
// and a child that is no actor.
struct TestScreen {
    // The order of the addChild calls matters: the registries are compared as ordered lists, and
    // the jobs follow the first actor of each prefix.
    TestScreen() {
        hero = screen.addChild(makeTestActor("Hound_", speed(5), true));
        wolfA = screen.addChild(makeTestActor("Wolf_", speed(3), true));
        wolfB = screen.addChild(makeTestActor("Wolf_", speed(3), true));
        staticSheep = screen.addChild(makeTestActor("Sheep_", speed(0), false));
        wanderer = screen.addChild(makeTestActor("SheepWander_", speed(1), true));
        tree = screen.addChild(makeTestActor("Tree1_", FormSpec{}, false));
        button = screen.addChild(makeTestActor("Large_", fixedForm(), false));
        auto plain = std::make_unique<Container>();
        plain->name = "map_map";
        screen.addChild(std::move(plain));
        screen.addChild(makeTestActor("", speed(2), true));  // no prefix: not an actor

        // The sets present here decide the jobs. No set ends in DIE, which gives the tests a
        // missing symbol, and the differing frame counts add up to 21 draws on a level.
        library.addSet("Hound_IDL", 5);
        library.addSet("Hound_HRT", 2);
        library.addSet("Wolf_IDL", 3);
        library.addSet("Wolf_WIN", 2);
        library.addSet("Sheep_IDL", 2);
        library.addSet("SheepWander_IDL", 2);
        library.addSet("Tree1_IDL", 1);
        library.addSet("Large_IDL", 4);
    }
    Container screen;
    FakeLibrary library;
    // These are borrowed pointers: screen owns the actors, so they are valid only as long as this
    // TestScreen lives.
    Actor *hero, *wolfA, *wolfB, *staticSheep, *wanderer, *tree, *button;
};

TEST(Register, LevelRegistriesAndJobs) {
    TestScreen t;
    Scene scene(SceneOptions::level(), 1.0);
    // The hero must be set before Register, which compares actors with it when filling reg_mobile.
    // Without it, the moving hero would be listed there too.
    scene.hero = t.hero;
    scene.Register(t.screen, t.library);

    using V = std::vector<Actor*>;
    EXPECT_EQ(scene.reg_,
              (V{t.hero, t.wolfA, t.wolfB, t.staticSheep, t.wanderer, t.tree, t.button}));
    EXPECT_EQ(scene.reg_dynamic, (V{t.hero, t.wolfA, t.wolfB, t.wanderer}));
    EXPECT_EQ(scene.reg_fixed, (V{t.button}));
    EXPECT_EQ(scene.reg_mobile, (V{t.wolfA, t.wolfB, t.wanderer}));  // the hero stays out
    EXPECT_EQ(scene.reg_sheep, (V{t.staticSheep, t.wanderer}));
    EXPECT_EQ(scene.jobs, (std::vector<CacheJob>{{"Hound_IDL", "IDL"},
                                                 {"Hound_HRT", "HRT"},
                                                 {"Wolf_IDL", "IDL"},
                                                 {"Wolf_WIN", "WIN"},
                                                 {"Sheep_IDL", "IDL"},
                                                 {"SheepWander_IDL", "IDL"},
                                                 {"Tree1_IDL", "IDL"},
                                                 {"Large_IDL", "IDL"}}));
    // Both wolves wait on one job, so the second wolf adds a recipient but no new entry in jobs.
    EXPECT_EQ(scene.recipients["Wolf_IDL"], (V{t.wolfA, t.wolfB}));
    EXPECT_FALSE(scene.recipients.contains("Wolf_DIE"));
    // A missing symbol is looked up again for every actor of that prefix.
    EXPECT_EQ(t.library.lookups["Wolf_DIE"], 2);
    // A symbol that was found is not looked up again: the second wolf joins the existing job.
    EXPECT_EQ(t.library.lookups["Wolf_IDL"], 1);
    // Register finishes creation and attaches every actor.
    EXPECT_TRUE(t.tree->created());
}

TEST(Register, HomeAndTriviaKeepFewerRegistries) {
    TestScreen home;
    Scene homeScene(SceneOptions::home(), 1.0);
    homeScene.hero = home.hero;
    homeScene.Register(home.screen, home.library);
    EXPECT_EQ(homeScene.reg_mobile.size(), 4u);  // no hero test on the home screen
    EXPECT_EQ(homeScene.reg_mobile.front(), home.hero);
    EXPECT_EQ(homeScene.reg_dynamic.size(), 4u);
    EXPECT_TRUE(homeScene.reg_sheep.empty());
    // One job for each of the six prefixes; the HRT and WIN sets in the library are passed over.
    EXPECT_EQ(homeScene.jobs.size(), 6u);  // "IDL" only
    for (const CacheJob& job : homeScene.jobs) EXPECT_EQ(job.ext, "IDL");

    TestScreen trivia;
    Scene triviaScene(SceneOptions::trivia(), 1.0);
    triviaScene.Register(trivia.screen, trivia.library);
    // Nine children go in, and the plain container and the actor without a prefix drop out.
    EXPECT_EQ(triviaScene.reg_.size(), 7u);
    EXPECT_EQ(triviaScene.reg_fixed.size(), 1u);
    EXPECT_TRUE(triviaScene.reg_dynamic.empty());
    EXPECT_TRUE(triviaScene.reg_mobile.empty());
    EXPECT_TRUE(triviaScene.reg_sheep.empty());
}

TEST(Render, EachSymbolIsDrawnOnceAndActorsOfAKindShareItsImages) {
    TestScreen t;
    RecordingDrawer drawer;
    Scene scene(SceneOptions::level(), 1.0, drawer.drawer());
    scene.Register(t.screen, t.library);
    // Taken before Render, because Render adds the frame bitmaps as children of the actor.
    const int childrenBefore = t.wolfA->numChildren();
    scene.Render(t.library);

    EXPECT_EQ(t.library.created["Wolf_IDL"], 1);
    EXPECT_EQ(t.library.created["Wolf_WIN"], 1);
    int frames = 5 + 2 + 3 + 2 + 2 + 2 + 1 + 4;
    EXPECT_EQ(static_cast<int>(drawer.calls->size()), frames);
    // BMD holds one entry per job in job order, which is what lets the loop below find Wolf_IDL,
    // the third job, at index 2.
    ASSERT_EQ(scene.BMD.size(), scene.jobs.size());

    // These sizes are asserted, not just expected, because the loop below indexes both sets up to
    // 2.
    ASSERT_EQ(t.wolfA->IDL.size(), 3u);
    ASSERT_EQ(t.wolfB->IDL.size(), 3u);
    EXPECT_EQ(t.wolfA->WIN.size(), 2u);
    EXPECT_TRUE(t.wolfA->DIE.empty());  // no symbol: the set stays empty
    EXPECT_TRUE(t.wolfA->HRT.empty());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(t.wolfA->IDL[i], t.wolfB->IDL[i]);                          // own frame bitmaps
        EXPECT_EQ(t.wolfA->IDL[i]->bitmapData, t.wolfB->IDL[i]->bitmapData);  // shared images
        EXPECT_EQ(t.wolfA->IDL[i]->bitmapData, scene.BMD[2][i]);
        EXPECT_FALSE(t.wolfA->IDL[i]->visible);
        EXPECT_EQ(t.wolfA->IDL[i]->parent(), t.wolfA);
    }
    // Frame bitmaps are stacked above the actor's children, in job order (IDL, then WIN).
    ASSERT_EQ(t.wolfA->numChildren(), childrenBefore + 5);
    EXPECT_EQ(t.wolfA->childAt(childrenBefore), t.wolfA->IDL[0]);
    // The three IDL bitmaps take offsets 0 to 2, so the first WIN bitmap sits at offset 3.
    EXPECT_EQ(t.wolfA->childAt(childrenBefore + 3), t.wolfA->WIN[0]);
    EXPECT_EQ(t.wolfA->childAt(0), t.wolfA->barrier());
    for (const auto& call : *drawer.calls) EXPECT_FALSE(call.smoothing);  // level: no smoothing
}

TEST(CacheElements, FrameRectanglesFloorTheCornerAndCeilTheSizeEachOnItsOwn) {
    FakeLibrary library;
    library.addSet("Odd_IDL",
                   {Rect{-10.4, 3.6, 20.2, 7}, Rect{0, 0, 4, 3}, Rect{2.5, -1.5, 0.2, 0.2}});
    RecordingDrawer drawer;
    Scene scene(SceneOptions::home(), 1.0, drawer.drawer());
    FrameCache cache = scene.CacheElements("Odd_IDL", library);

    ASSERT_EQ(cache.borders.size(), 3u);
    // The corner goes down, -10.4 to -11 and 3.6 to 3, and the size goes up, 20.2 to 21, while the
    // whole height 7 stays. Flooring also moves negative corners away from zero, as -1.5 to -2 in
    // the third frame.
    EXPECT_EQ(cache.borders[0], (Rect{-11, 3, 21, 7}));
    EXPECT_EQ(cache.borders[1], (Rect{0, 0, 4, 3}));
    EXPECT_EQ(cache.borders[2], (Rect{2, -2, 1, 1}));
    ASSERT_EQ(cache.bitmapdata.size(), 3u);
    EXPECT_EQ(cache.bitmapdata[0]->width(), 21);
    EXPECT_EQ(cache.bitmapdata[0]->height(), 7);
    ASSERT_EQ(drawer.calls->size(), 3u);
    const test::DrawCall& first = (*drawer.calls)[0];
    EXPECT_EQ(first.target, cache.bitmapdata[0].get());
    // The shift is the negated rounded corner, (-11, 3), not the raw one, so the drawing keeps its
    // fraction of a pixel inside the image.
    EXPECT_EQ(first.m, Matrix::translation(11, -3));  // the symbol's (x, y) lands on pixel (0, 0)
    EXPECT_TRUE(first.smoothing);                     // home: smoothed
    // Each frame is drawn while it is the one shown.
    EXPECT_EQ((*drawer.calls)[1].sourceBounds, (Rect{0, 0, 4, 3}));
    // CacheElements itself appends to BMD, even when called without Render, so releaseCache can
    // reach these images later.
    ASSERT_EQ(scene.BMD.size(), 1u);
    EXPECT_EQ(scene.BMD[0], cache.bitmapdata);
    // The images start fully transparent; only the fake drawer's mark is set.
    EXPECT_EQ(cache.bitmapdata[0]->getPixel32(1, 1), 0u);
}

TEST(CacheElements, DrawsAtTheDeviceFactorAboutTheSymbolOrigin) {
    FakeLibrary library;
    library.addSet("Big_IDL", {Rect{-4, 2, 10, 6}});
    RecordingDrawer drawer;
    Scene scene(SceneOptions::level(), 2.25, drawer.drawer());
    FrameCache cache = scene.CacheElements("Big_IDL", library);
    // -9, 4.5, 22.5, 13.5
    ASSERT_EQ(cache.borders.size(), 1u);
    // Scaling comes before rounding: 2 * 2.25 = 4.5 floors to 4, and 10 * 2.25 = 22.5 is raised to
    // 23. Rounding first would leave the fractions in place.
    EXPECT_EQ(cache.borders[0], (Rect{-9, 4, 23, 14}));
    EXPECT_EQ(cache.bitmapdata[0]->width(), 23);
}

TEST(CacheElements, MissingSymbolsAndSymbolsWithoutClipGiveNoFrames) {
    FakeLibrary library;
    // This symbol exists but has no child named "clip", the child that holds the frames.
    library.symbols["Bare_IDL"] = [] { return std::make_unique<Clip>(); };
    RecordingDrawer drawer;
    Scene scene(SceneOptions::level(), 1.0, drawer.drawer());
    EXPECT_TRUE(scene.CacheElements("Nothing_IDL", library).bitmapdata.empty());
    EXPECT_TRUE(scene.CacheElements("Bare_IDL", library).bitmapdata.empty());
    EXPECT_TRUE(drawer.calls->empty());
}

TEST(CacheElements, AnEmptyFrameKeepsItsPlaceWithAOnePixelImage) {
    FakeLibrary library;
    library.symbols["Gap_IDL"] = [] {
        auto instance = test::makeSetSymbol({Rect{0, 0, 5, 5}});
        auto* clip = static_cast<Clip*>(instance->getChildByName("clip"));
        // Added before the instance is handed over, so the cache sees two frames.
        clip->addFrame({});  // a second frame with nothing drawn
        return instance;
    };
    RecordingDrawer drawer;
    Scene scene(SceneOptions::level(), 1.0, drawer.drawer());
    FrameCache cache = scene.CacheElements("Gap_IDL", library);
    ASSERT_EQ(cache.bitmapdata.size(), 2u);
    // The border keeps the true width of 0 while the image gets one pixel, so both lists still
    // have an entry for every frame and their indexes match.
    EXPECT_EQ(cache.borders[1].width, 0);
    EXPECT_EQ(cache.bitmapdata[1]->width(), 1);
    EXPECT_EQ(cache.bitmapdata[1]->height(), 1);
}

TEST(CacheElements, AFrameLargerThanAnyImageIsLeftUndrawnInsteadOfFailing) {
    FakeLibrary library;
    // At factor 2.25 the second frame would be 2.25 billion pixels wide, more than a signed 32-bit
    // integer can hold.
    library.addSet("Huge_IDL", {Rect{0, 0, 4, 3}, Rect{0, 0, 1e9, 10}});
    RecordingDrawer drawer;
    Scene scene(SceneOptions::level(), 2.25, drawer.drawer());
    FrameCache cache = scene.CacheElements("Huge_IDL", library);
    ASSERT_EQ(cache.bitmapdata.size(), 2u);
    EXPECT_EQ(cache.bitmapdata[1]->width(), 1);
    EXPECT_EQ(cache.bitmapdata[1]->height(), 1);
    EXPECT_EQ(drawer.calls->size(), 1u);  // only the first frame was drawn
}

TEST(ReleaseCache, DisposesEveryImageAndDropsTheLists) {
    TestScreen t;
    RecordingDrawer drawer;
    Scene scene(SceneOptions::level(), 1.0, drawer.drawer());
    scene.Register(t.screen, t.library);
    scene.Render(t.library);
    // Holds on to the image so that its state can still be read after the scene has dropped its
    // lists.
    auto image = t.wolfA->IDL[0]->bitmapData;
    scene.releaseCache();
    EXPECT_TRUE(scene.BMD.empty());
    EXPECT_TRUE(image->disposed());
    // The actors' bitmaps remain and still refer to the disposed images, so they must not be drawn
    // after releaseCache.
    EXPECT_TRUE(t.wolfB->IDL[0]->bitmapData->disposed());
}

TEST(Setup, PlacesEveryChildAndStartsEachActor) {
    TestScreen t;
    ScriptedRandom random;
    RecordingDrawer drawer;
    Scene scene(SceneOptions::level(), 1.5, drawer.drawer());
    // The scene borrows this pointer; random is declared before scene and so outlives it.
    scene.random = &random;
    scene.hero = t.hero;
    t.wolfA->x = 40;
    t.wolfA->y = 300;
    t.screen.getChildByName("map_map")->x = 101;
    scene.Register(t.screen, t.library);
    // Render must come before placeAndInit, which shows frame 0 of the IDL sets that Render fills.
    scene.Render(t.library);
    scene.placeAndInit(t.screen, 240, 160);
    // Positions scale about the given centre (240, 160): (40 - 240) * 1.5 + 240 = -60, and (300 -
    // 160) * 1.5 + 160 = 370.
    EXPECT_EQ(t.wolfA->x, -60);
    EXPECT_EQ(t.wolfA->y, 370);
    // Speeds scale by the same factor and become whole: 3 * 1.5 = 4.5 gives 5, and the hero's 5 *
    // 1.5 = 7.5 gives 8.
    EXPECT_EQ(t.wolfA->mob, 5);
    EXPECT_EQ(t.hero->mob, 8);
    // Children that are no actors are placed as well: (101 - 240) * 1.5 + 240 = 31.5, rounded to
    // 32.
    EXPECT_EQ(t.screen.getChildByName("map_map")->x, 32);
    EXPECT_FALSE(t.wolfA->barrier()->visible);
    for (Actor* a : scene.reg_) {
        // zstp points at the actor's own IDL member rather than at a copy, so it depends on the
        // actor staying at its address.
        EXPECT_EQ(a->zstp, &a->IDL);
        EXPECT_EQ(test::shownIndex(a->IDL), 0) << a->prefix;
    }
    // Called after the loop above, since it removes the button from reg_; the button stays
    // reachable through reg_fixed.
    scene.takeFixedOutOfMain();
    EXPECT_EQ(std::count(scene.reg_.begin(), scene.reg_.end(), t.button), 0);
    EXPECT_EQ(scene.reg_fixed, std::vector<Actor*>{t.button});
}

}  // namespace
}  // namespace wh
