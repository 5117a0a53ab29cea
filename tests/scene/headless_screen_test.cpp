// A small screen run frame by frame in the headless host: the three set-up phases, then the
// shared frame steps, checked on the composed device frame.

#include <gtest/gtest.h>

#include "actors/button.h"
#include "actors/scenery.h"
#include "runtime/display/shape.h"
#include "runtime/host/headless_host.h"
#include "scene/scene.h"
#include "tests/scene/scene_fakes.h"

namespace wh {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

// A set symbol whose frames are squares of these colours, `half` units about the origin.
std::unique_ptr<Clip> squares(std::vector<uint32_t> colours, double half) {
    auto instance = std::make_unique<Clip>();
    auto clip = std::make_unique<Clip>();
    clip->name = "clip";
    for (uint32_t c : colours) {
        Clip::FrameContent frame;
        frame.push_back(Shape::rectangle(-half, -half, 2 * half, 2 * half, Paint::solid(c)));
        clip->addFrame(std::move(frame));
    }
    Clip::FrameContent top;
    top.push_back(std::move(clip));
    instance->addFrame(std::move(top));
    return instance;
}

class TestScreen : public Application {
  public:
    void start(Runtime& runtime) override {
        const double factor =
            std::min(runtime.device.screenWidth, runtime.device.screenHeight) / 320.0;
        scene = std::make_unique<Scene>(SceneOptions::home(), factor);
        scene->random = &runtime.random;
        library.symbols["Large_IDL"] = [] { return squares({kRed, kBlue}, 10); };
        library.symbols["Tree1_IDL"] = [] { return squares({kGreen}, 5); };
        auto root = std::make_unique<Container>();
        button = root->addChild(std::make_unique<Button>("Large_", Button::standardForm()));
        button->x = 240;
        button->y = 160;
        near = root->addChild(std::make_unique<Scenery>("Tree1_", Scenery::standardForm()));
        near->x = 40;
        near->y = 300;
        far = root->addChild(std::make_unique<Scenery>("Tree1_", Scenery::standardForm()));
        far->x = -200;
        far->y = 160;
        screen = runtime.stage.addChild(std::move(root));
        // The device screen in stage units.
        const int w = std::max(runtime.device.screenWidth, runtime.device.screenHeight);
        const int h = std::min(runtime.device.screenWidth, runtime.device.screenHeight);
        square = Rect{std::floor((480 - w) / 2.0 + 0.5), std::floor((320 - h) / 2.0 + 0.5),
                      static_cast<double>(w), static_cast<double>(h)};
        state = "GAME_REGISTER";
    }
    void frame() override {
        if (state == "GAME_REGISTER") {
            scene->Register(*screen, library);
            state = "GAME_RENDER";
        } else if (state == "GAME_RENDER") {
            scene->Render(library);
            state = "GAME_SETUP";
        } else if (state == "GAME_SETUP") {
            scene->placeAndInit(*screen, 240, 160);
            state = "GAME_PLAY";
        } else if (state == "GAME_PLAY") {
            scene->cull(square);
            scene->depthOrder();
            scene->buildAnimate(true);
            scene->animationStep();
            scene->deferredRemoval();
        }
    }
    void activate() override {}
    void deactivate() override {}

    std::string state;
    std::unique_ptr<Scene> scene;
    test::FakeLibrary library;
    Container* screen = nullptr;
    Actor* button = nullptr;
    Actor* near = nullptr;
    Actor* far = nullptr;
    Rect square;
};

TEST(HeadlessScreen, SetsUpInThreeFramesThenCullsAndAnimates) {
    DeviceFacts facts;
    facts.screenWidth =
        720;  // factor 1.5; the device screen is (-120, -80, 720, 480) in stage units
    facts.screenHeight = 480;
    HeadlessHost host(facts);
    TestScreen app;
    host.start(app);
    host.activate();
    host.runFrames(3);
    ASSERT_EQ(app.state, "GAME_PLAY");
    host.runFrames(1);

    EXPECT_TRUE(app.near->visible);
    EXPECT_FALSE(app.far->visible);  // placed at x -420, off the device screen
    EXPECT_EQ(app.near->x, -60);
    EXPECT_EQ(app.near->y, 370);
    // Frames are drawn at the factor: the button's 20-unit square covers 30 device pixels.
    // Stage (240, 160) is frame pixel (360, 240).
    const BitmapData& shown = host.composedFrame();
    EXPECT_EQ(shown.getPixel32(360, 240), kRed);
    EXPECT_EQ(shown.getPixel32(360 - 14, 240 - 14), kRed);
    EXPECT_NE(shown.getPixel32(360 - 16, 240), kRed);
    EXPECT_EQ(shown.getPixel32(120 - 60, 80 + 370), kGreen);

    // The screen presses the button: its second frame shows on the second step.
    app.button->current = 0;
    app.button->playhead = 1;
    host.runFrames(2);
    EXPECT_EQ(host.composedFrame().getPixel32(360, 240), kBlue);
    host.runFrames(2);
    EXPECT_EQ(host.composedFrame().getPixel32(360, 240), kRed);
    EXPECT_EQ(app.button->playhead, 0);
}

}  // namespace
}  // namespace wh
