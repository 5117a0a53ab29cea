// Scene pipeline costs: the set-up of a screen (Register + Render + the generic Setup) with 60
// actors of 15 kinds at device factor 2.25, and one frame step (cull, depth order, animation
// step, deferred removal) of that screen.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "actors/actor.h"
#include "bench/bench_random.h"
#include "runtime/device/device.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "scene/scene.h"

namespace {

using namespace wh;
using bench::CountingRandom;

// Set symbols of 15 kinds: an idle set of 4 frames and a contact set of 2, each frame a few
// filled shapes about 48 by 36 design units.
class BenchLibrary : public SymbolLibrary {
  public:
    // Only the ending is tested, so the 15 "KindN_" prefixes share the same two sets, and a name
    // with any other ending counts as absent.
    bool exists(std::string_view name) const override {
        return name.ends_with("IDL") || name.ends_with("WIN");
    }
    std::unique_ptr<Clip> createClip(std::string_view name) override {
        // Four frames for an "IDL" name, two for everything else, even a name that exists would
        // turn down.
        const int frames = name.ends_with("IDL") ? 4 : 2;
        auto instance = std::make_unique<Clip>();
        auto clip = std::make_unique<Clip>();
        clip->name = "clip";
        for (int f = 0; f < frames; ++f) {
            Clip::FrameContent content;
            // The frame index shifts the first two shapes, so no two frames of a set are alike:
            // the body's y runs -18, -17, -16, -15 over an idle set.
            content.push_back(Shape::rectangle(-24, -18 + f, 48, 36, Paint::solid(0xFF8AB04Au)));
            content.push_back(Shape::rectangle(-10 + f, -12, 20, 14, Paint::solid(0xFFF2EEDDu)));
            content.push_back(Shape::rectangle(12, -20, 10, 10, Paint::solid(0xFF303030u)));
            clip->addFrame(std::move(content));
        }
        // The animated clip goes in as the sole content of a one-frame outer clip, so the frames
        // are reached through the child named "clip", not on the returned object.
        Clip::FrameContent top;
        top.push_back(std::move(clip));
        instance->addFrame(std::move(top));
        return instance;
    }
};

// The scene holds a pointer to the random member, and being declared last it is destroyed first,
// while the screen, library and random source still exist. Keep that member order.
struct BenchScreen {
    BenchScreen() : scene(SceneOptions::level(), 2.25) {
        for (int i = 0; i < 60; ++i) {
            FormSpec form;
            // Since 15 is a multiple of 3, the four actors of one kind share the same mob value.
            // The six fixed ones (0, 10, ... 50) have even indices, so none of them gets a barrier
            // below.
            form.mob = i % 3;
            form.fixed = i % 10 == 0;
            auto actor = std::make_unique<Actor>("Kind" + std::to_string(i % 15) + "_", form);
            if (i % 2 == 1) {
                auto area = Shape::rectangle(-15, -15, 30, 30, Paint::solid(0xFF000000u));
                area->name = "barrier";
                actor->addChild(std::move(area));
            }
            // Spreads the actors without random numbers, so every run measures the same layout:
            // actor 13 lands at 481 % 480 = 1 and 689 % 320 = 49.
            actor->x = (i * 37) % 480;
            actor->y = (i * 53) % 320;
            screen.addChild(std::move(actor));
        }
        scene.random = &random;
    }
    void setUp() {
        scene.Register(screen, library);
        scene.Render(library);
        scene.placeAndInit(screen, 240, 160);
        scene.takeFixedOutOfMain();
    }
    Container screen;
    BenchLibrary library;
    CountingRandom random;
    Scene scene;
};

void BM_SceneSetUp(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration needs a screen that has not been set up yet; building it stays outside
        // the measured time.
        state.PauseTiming();
        auto screen = std::make_unique<BenchScreen>();
        state.ResumeTiming();
        screen->setUp();
        benchmark::DoNotOptimize(screen->scene.BMD.data());
        state.PauseTiming();
        screen->scene.releaseCache();
        screen.reset();
        // The timer has to be running again before the next iteration, which begins by pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneSetUp)->Unit(benchmark::kMillisecond);

// One screen serves all iterations, so each step works on the state the previous one left behind.
void BM_SceneFrameStep(benchmark::State& state) {
    BenchScreen screen;
    screen.setUp();
    const Rect square{-60, 0, 600, 320};
    for (auto _ : state) {
        Scene& s = screen.scene;
        s.cull(square);
        s.depthOrder();
        s.buildAnimate(true);
        s.animationStep();
        s.deferredRemoval();
        benchmark::DoNotOptimize(s.reg_.data());
    }
}
BENCHMARK(BM_SceneFrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
