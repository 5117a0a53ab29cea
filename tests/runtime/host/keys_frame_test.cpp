/*
 * Checks key codes, drawn frames, pointer presses and the documents folder on a HeadlessHost,
 * which the tests drive by direct calls. Small Application subclasses are handed to host.start,
 * which gives them the Runtime; there they add shapes or a key listener. A test then sends keys or
 * mouse events, or steps one frame, and reads the outcome from the host or from what the
 * application recorded. The table test of keyCodeFromSdl needs no host.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/display/shape.h"
#include "runtime/host/headless_host.h"
#include "runtime/host/sdl_keys.h"
#include "runtime/render/png.h"

namespace wh {
namespace {

TEST(KeyCodes, SdlKeysMapToTheGamesCodes) {
    struct Case {
        int sdl;
        int code;
    };
    // SDL letter codes are lower case while the game's are upper case, so SDLK_a (97) must become
    // 'A' (65). Digits keep their value, and a key without a game code gives 0.
    const Case cases[] = {
        {SDLK_SPACE, 32},
        {SDLK_LEFT, 37},
        {SDLK_UP, 38},
        {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_7, '7'},
        {SDLK_RETURN, 13},
        {SDLK_AC_BACK, keys::Back},
        {SDLK_ESCAPE, keys::Back},
        {SDLK_MENU, keys::Menu},
        {SDLK_AC_SEARCH, keys::Search},
        {SDLK_F5, 0},
        {SDLK_LSHIFT, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(keyCodeFromSdl(c.sdl), c.code) << c.sdl;
    // The device keys never collide with ordinary codes.
    for (int k : {keys::Back, keys::Menu, keys::Search}) EXPECT_GT(k, 0xFFFF);
}

// Records each key it hears and answers with swallow; a true answer cancels the key's default
// action.
class KeyApp : public Application {
  public:
    void start(Runtime& rt) override {
        handle = rt.input.addKeyDownListener([this](int code) {
            seen.push_back(code);
            return swallow;
        });
    }
    void frame() override {}
    void activate() override {}
    void deactivate() override {}
    ListenerHandle handle;
    bool swallow = false;
    std::vector<int> seen;
};

TEST(DeviceKeys, BackLeavesTheGameUnlessItsDefaultIsCancelled) {
    struct Case {
        int code;
        bool swallow;
        bool exits;
    };
    const Case cases[] = {
        {keys::Back, false, true},   {keys::Back, true, false},    {keys::Menu, false, false},
        {keys::Menu, true, false},   {keys::Search, false, false}, {keys::Search, true, false},
        {keys::Space, false, false},
    };
    // A new host for each row keeps the exit requested by the first row from showing up in the
    // later ones.
    for (const auto& c : cases) {
        HeadlessHost host;
        KeyApp app;
        app.swallow = c.swallow;
        host.start(app);
        EXPECT_EQ(host.keyDown(c.code), c.swallow) << c.code;
        EXPECT_EQ(host.exitRequested(), c.exits) << c.code << " swallow " << c.swallow;
        // The listener hears the key exactly once, whether or not it cancels the default.
        EXPECT_EQ(app.seen, std::vector<int>{c.code});
    }
}

class BoxApp : public Application {
  public:
    void start(Runtime& rt) override {
        // A red square at the design stage's corner, and a green one at its far corner.
        rt.stage.addChild(Shape::rectangle(0, 0, 10, 10, Paint::solid(0xFFFF0000)));
        rt.stage.addChild(Shape::rectangle(470, 310, 10, 10, Paint::solid(0xFF00FF00)));
    }
    void frame() override {}
    void activate() override {}
    void deactivate() override {}
};

TEST(HeadlessFrame, StageIsDrawnCentredInTheDeviceFrame) {
    DeviceFacts phone;
    phone.cpuArchitecture = "ARM";
    phone.screenWidth = 720;  // reported in portrait: the frame is landscape
    phone.screenHeight = 1280;
    HeadlessHost host(phone);
    BoxApp app;
    host.start(app);
    host.step();
    const BitmapData& frame = host.composedFrame();
    ASSERT_EQ(frame.width(), 1280);
    ASSERT_EQ(frame.height(), 720);
    // The 480 x 320 stage starts at ((1280 - 480) / 2, (720 - 320) / 2) = (400, 200), so this
    // pixel is stage (5, 5), inside the red square.
    EXPECT_EQ(frame.getPixel32(405, 205), 0xFFFF0000u);
    EXPECT_EQ(frame.getPixel32(399, 199), 0xFF000000u);  // outside the stage: black
    EXPECT_EQ(frame.getPixel32(875, 515), 0xFF00FF00u);
    // Stage (480, 320), the first pixel past the green square's far corner.
    EXPECT_EQ(frame.getPixel32(880, 520), 0xFF000000u);
    // Stage coordinates of scripted input are the stage's own.
    EXPECT_EQ(host.core().toStage(400, 200).x, 0);
}

TEST(HeadlessFrame, ScreenshotIsThePngOfTheComposedFrame) {
    HeadlessHost host;
    BoxApp app;
    host.start(app);
    host.step();
    // The process id keeps test processes that run side by side from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("wh-headless-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(host.screenshot(file, error)) << error;
    auto back = readPng(file, error);
    // Removed before the result is asserted, so a failed read leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(back) << error;
    // The default frame is as wide as the stage, so the squares are sampled at their stage
    // coordinates without an offset.
    ASSERT_EQ(back->width(), 480);
    EXPECT_EQ(back->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(back->getPixel32(475, 315), 0xFF00FF00u);

    EXPECT_FALSE(host.screenshot("/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

TEST(HeadlessInput, DeactivationReleasesWhatIsPressed) {
    HeadlessHost host;
    BoxApp app;
    host.start(app);
    // The red square, which covers (5, 5).
    auto* pad = host.stage().childAt(0);
    pad->takesPresses = true;
    std::vector<PointerEvent::Kind> kinds;
    pad->onPointer = [&](const PointerEvent& e) { kinds.push_back(e.kind); };
    host.activate();
    host.mouse(MouseKind::Down, 5, 5);
    host.deactivate();                // the window lost focus with the button still down
    host.mouse(MouseKind::Up, 5, 5);  // a late release reaches only what lies under it
    // Down is the press, the first Up comes from the deactivation, and the second is the late
    // release, which still falls on the square.
    EXPECT_EQ(kinds,
              (std::vector<PointerEvent::Kind>{PointerEvent::Kind::Down, PointerEvent::Kind::Up,
                                               PointerEvent::Kind::Up}));
    EXPECT_EQ(host.input().capturedBy(PointerEvent::Source::Mouse, 0), nullptr);
}

TEST(HeadlessHost, DocumentsFolderIsAPrivateTemporaryOneUnlessGiven) {
    std::filesystem::path made;
    {
        // Both hosts are alive together, so their folders must differ at the same moment.
        HeadlessHost a, b;
        made = a.runtime().lifecycle.documentsFolder();
        EXPECT_TRUE(std::filesystem::is_directory(made));
        EXPECT_NE(made, b.runtime().lifecycle.documentsFolder());
        // With a file inside, the folder can only disappear if its contents are deleted too.
        std::ofstream(made / "dat.file") << "x";
    }
    EXPECT_FALSE(std::filesystem::exists(made));  // removed with its host

    const auto given =
        std::filesystem::temp_directory_path() / ("wh-given-docs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(given);
    {
        HeadlessHost host({}, given);
        EXPECT_EQ(host.runtime().lifecycle.documentsFolder(), given);
    }
    EXPECT_TRUE(std::filesystem::exists(given));  // a given folder is the caller's
    std::filesystem::remove_all(given);
}

}  // namespace
}  // namespace wh
