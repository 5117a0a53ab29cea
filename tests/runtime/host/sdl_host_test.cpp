/*
 * Drives the SDL host through its public calls: a host is created from a device profile, a small
 * application runs on it for a few frames, made-up SDL events go into the queue, and what reached
 * the application is compared. Events wait in SDL's queue until pumpEvents or a run takes them, so
 * checks come after one of those. A first run comes before any input, because the applications
 * register their listeners in start. Expected coordinates go from window pixel to frame pixel
 * through the letterbox, then to stage units by subtracting the stage's offset in the frame.
 */
#include "runtime/host/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/content/package.h"
#include "runtime/display/shape.h"
#include "runtime/host/headless_host.h"
#include "runtime/render/png.h"

namespace wh {
namespace {

const std::filesystem::path kRessources = std::filesystem::path(WH_SOURCE_DIR) / "ressources";

// Never reach a real display or sound card, whatever the environment the tests run in says.
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

// Shows the sample package's stage and plays its sound once; counts what the host calls.
class SampleApp : public Application {
  public:
    void start(Runtime& rt) override {
        std::vector<ContentError> errors;
        package = Package::load(kRessources, "sample", registry, rt.audio, errors);
        // Kept as text in a member because the error list is local to start, while the test looks
        // at it after the run.
        for (const auto& e : errors) loadErrors.push_back(e.text());
        // Without a package there is no library to ask for a stage or a sound; the test notices
        // through the null package member.
        if (!package) return;
        if (auto stage = package->library().createStage(errors))
            rt.stage.addChild(std::move(stage));
        if (auto blip = package->library().createSound("Blip")) blip->play();
    }
    void frame() override { ++frames; }
    void activate() override { ++activations; }
    void deactivate() override { ++deactivations; }

    // Declared before the package, so it is destroyed after it: the package is loaded with this
    // registry and must not outlive it.
    ClassRegistry registry;
    std::unique_ptr<Package> package;
    std::vector<std::string> loadErrors;
    int frames = 0, activations = 0, deactivations = 0;
};

SdlHostOptions desktop() {
    SdlHostOptions o;
    o.deviceProfile = "mouse";  // whatever WOOLHAVEN_DEVICE says where the tests run
    return o;
}

TEST(SdlHostSmoke, RunsSixtyFourFramesOfTheSamplePackageAndExitsZero) {
    std::string error;
    auto host = SdlHost::create(error, desktop());
    // A failed create gives null and fills error; the assertion has to stop the test here, since
    // the lines below go through the pointer.
    ASSERT_TRUE(host) << error;
    // Declared after the host, so the application and its package are destroyed while the host
    // still exists. The other tests keep the same order.
    SampleApp app;
    EXPECT_EQ(host->run(app, 64), 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(app.loadErrors.empty()) << app.loadErrors.front();
    ASSERT_TRUE(app.package);
    EXPECT_EQ(app.frames, 64);
    EXPECT_EQ(host->core().frame().width(), 480);
    EXPECT_EQ(host->core().frame().height(), 320);
}

TEST(SdlHostSmoke, BadDeviceProfileIsAnErrorNamingTheVariable) {
    std::string error;
    SdlHostOptions o;
    o.deviceProfile = "arm,huge";
    // The text comes in through the options here, yet the error must still name the variable a
    // user would have set, and quote the one part that was not understood.
    EXPECT_EQ(SdlHost::create(error, o), nullptr);
    EXPECT_NE(error.find("WOOLHAVEN_DEVICE"), std::string::npos) << error;
    EXPECT_NE(error.find("\"huge\""), std::string::npos) << error;
}

TEST(SdlHostSmoke, ProfileSetsTheWindowAndTheFacts) {
    std::string error;
    SdlHostOptions o;
    o.deviceProfile = "arm,720x1280,touch";
    auto host = SdlHost::create(error, o);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(host->facts().cpuArchitecture, "ARM");
    EXPECT_EQ(host->facts().screenWidth, 720);
    EXPECT_TRUE(host->facts().supportsTouchEvents);
    // The facts keep the profile's upright 720 x 1280 while the frame is turned to 1280 x 720. The
    // stage is centred in it at its own size: (1280 - 480) / 2 = 400.
    EXPECT_EQ(host->core().frame().width(), 1280);  // the window is landscape
    EXPECT_EQ(host->core().frame().height(), 720);
    EXPECT_EQ(host->core().stageOffset().x, 400);
}

// Records keys and the presses of a pressable pad covering the left half of the stage.
class PadApp : public Application {
  public:
    void start(Runtime& rt) override {
        runtime = &rt;
        auto pad = Shape::rectangle(0, 0, 240, 320, Paint::solid(0xFF336699));
        pad->takesPresses = true;
        // The callback holds this application's address while the pad belongs to the stage, so no
        // events may be pumped after the application is gone.
        pad->onPointer = [this](const PointerEvent& e) {
            const char* k = e.kind == PointerEvent::Kind::Down   ? "down"
                            : e.kind == PointerEvent::Kind::Move ? "move"
                                                                 : "up";
            // Builds entries such as "down/t@10,10": the kind, "/t" for a touch source, then the
            // position. The int casts cut fractions towards zero, so the tests pick positions that
            // come out whole.
            presses.push_back(std::string(k) +
                              (e.source == PointerEvent::Source::Touch ? "/t" : "") + "@" +
                              std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
        };
        rt.stage.addChild(std::move(pad));
        keyHandle = rt.input.addKeyDownListener([this](int code) {
            keys.push_back(code);
            // True cancels the key's default action and false lets it happen; for Back the default
            // is to request the exit.
            return swallow;
        });
    }
    void frame() override {}
    void activate() override {}
    void deactivate() override {}
    Runtime* runtime = nullptr;
    ListenerHandle keyHandle;
    bool swallow = true;
    std::vector<int> keys;
    std::vector<std::string> presses;
};

// Sends a key press without a release. The event starts zeroed, so no modifier is set, and SDL
// copies it into its queue, which is why a local variable will do.
void pushKey(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

// Motion and button share storage in the SDL_Event union, so only the part that belongs to the
// type may be filled in. A which of 0 marks an ordinary mouse, not one SDL derives from touches.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = 0;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
    }
    SDL_PushEvent(&e);
}

TEST(SdlHostInput, EscapeIsTheBackKeyAndItsDefaultCanBeCancelled) {
    std::string error;
    auto host = SdlHost::create(error, desktop());
    ASSERT_TRUE(host) << error;
    PadApp app;
    host->run(app, 1);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_AC_SEARCH);
    pushKey(SDLK_MENU);
    host->pumpEvents();
    EXPECT_EQ(app.keys, (std::vector<int>{keys::Back, keys::Search, keys::Menu}));
    EXPECT_FALSE(host->core().lifecycle().exitRequested());
    // The same key code now goes unswallowed. It is sent as the platform's own back key this time,
    // which must end up as Back just like Escape.
    app.swallow = false;
    pushKey(SDLK_AC_BACK);
    host->pumpEvents();
    EXPECT_TRUE(host->core().lifecycle().exitRequested());
}

TEST(SdlHostInput, WindowPixelsBecomeStageUnitsAndTheMouseStaysCaptured) {
    std::string error;
    SdlHostOptions o;
    o.deviceProfile = "arm,800x480";  // stage (0, 0) at window pixel (160, 80)
    auto host = SdlHost::create(error, o);
    ASSERT_TRUE(host) << error;
    PadApp app;
    host->run(app, 1);
    pushMouse(SDL_MOUSEBUTTONDOWN, 200, 100);
    pushMouse(SDL_MOUSEMOTION, 600, 100);    // over the stage's right half: not the pad
    pushMouse(SDL_MOUSEBUTTONUP, -30, 900);  // released outside the window
    host->pumpEvents();
    // The window has the frame's size, so only the offset is taken off: 600 - 160 = 440, well past
    // the pad's edge at 240, and (-30, 900) gives (-190, 820). The pad hears both because the
    // press began on it, and nothing is clamped to the stage.
    EXPECT_EQ(app.presses, (std::vector<std::string>{"down@40,20", "move@440,20", "up@-190,820"}));
}

TEST(SdlHostInput, TouchProfileMakesTheMouseAFinger) {
    std::string error;
    SdlHostOptions o;
    o.deviceProfile = "touch";
    o.window = FrameSize{480, 320};  // window pixels are frame pixels
    auto host = SdlHost::create(error, o);
    ASSERT_TRUE(host) << error;
    PadApp app;
    host->run(app, 1);
    app.runtime->input.setTouchPointMode(true);
    pushMouse(SDL_MOUSEMOTION, 10, 10);  // hovering: a finger cannot hover
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    pushMouse(SDL_MOUSEMOTION, 20, 10);
    pushMouse(SDL_MOUSEBUTTONUP, 20, 10);
    host->pumpEvents();
    // With touch point mode on, each step reaches the pad twice, first as a touch and then as a
    // plain pointer event. The hovering move leaves no entry of either sort.
    EXPECT_EQ(app.presses, (std::vector<std::string>{"down/t@10,10", "down@10,10", "move/t@20,10",
                                                     "move@20,10", "up/t@20,10", "up@20,10"}));
}

// The window id stays 0, which is no real SDL window's id; a host that began to filter window
// events by id would drop these.
void pushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

void pushType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

TEST(SdlHostActivation, FollowsFocusMinimiseAndTheAppLifecycle) {
    std::string error;
    auto host = SdlHost::create(error, desktop());
    ASSERT_TRUE(host) << error;
    SampleApp app;
    host->run(app, 1);
    EXPECT_EQ(app.activations, 0);             // the dummy window never had focus
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);  // first activation
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);  // no change
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushType(SDL_APP_DIDENTERFOREGROUND);
    pushType(SDL_APP_WILLENTERBACKGROUND);
    pushType(SDL_APP_DIDENTERBACKGROUND);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    host->pumpEvents();
    // Activations come from the first focus gain, the return to the foreground and the last focus
    // gain. Deactivations come from the focus loss, WILLENTERBACKGROUND and the minimise. The
    // repeated focus gain and DIDENTERBACKGROUND change nothing, so both counts stop at 3.
    EXPECT_EQ(app.activations, 3);
    EXPECT_EQ(app.deactivations, 3);
    EXPECT_FALSE(host->quitRequested());
    // Queued before the run, because a run given no frame count has nothing else here to end it.
    pushType(SDL_QUIT);
    EXPECT_EQ(host->run(app), 0);  // returns at once: the window was closed
    EXPECT_TRUE(host->quitRequested());
}

// Listens to the accelerometer, keys and touches.
class SensorApp : public Application {
  public:
    void start(Runtime& rt) override {
        rt.input.setTouchPointMode(true);
        accel = rt.input.addAccelerometerListener(
            [this](const AccelerometerReading& r) { readings.push_back(r); });
        // The comma expression records the code and then returns false, so the key's default still
        // happens. Sending Back through this application would therefore request the exit.
        keyHandle =
            rt.input.addKeyDownListener([this](int code) { return keys.push_back(code), false; });
        touchHandle =
            rt.input.addTouchListener([this](const TouchEvent& e) { touches.push_back(e); });
    }
    void frame() override {}
    void activate() override {}
    void deactivate() override {}
    ListenerHandle accel, keyHandle, touchHandle;
    std::vector<AccelerometerReading> readings;
    std::vector<int> keys;
    std::vector<TouchEvent> touches;
};

TEST(SdlHostInput, TiltProfileTurnsArrowKeysIntoAccelerometerReadings) {
    std::string error;
    SdlHostOptions o;
    o.deviceProfile = "tilt";
    auto host = SdlHost::create(error, o);
    ASSERT_TRUE(host) << error;
    EXPECT_TRUE(host->facts().accelerometer);
    SensorApp app;
    host->run(app, 1);
    // One frame brings one reading, even with no key pressed.
    ASSERT_EQ(app.readings.size(), 1u);
    EXPECT_EQ(app.readings[0].x, 0);  // at rest
    EXPECT_GT(app.readings[0].y, 0);  // never 0, so the game can calibrate on it
    pushKey(SDLK_LEFT);
    pushKey(SDLK_UP);
    pushKey(SDLK_SPACE);  // not an arrow: still a key
    host->run(app, 1);
    ASSERT_EQ(app.readings.size(), 2u);
    // The presses have no release, so the arrows still count as held when the next frame takes its
    // reading. Left raises x and Up lowers y; only the direction is fixed here, not the amount.
    EXPECT_GT(app.readings[1].x, 0);
    EXPECT_LT(app.readings[1].y, app.readings[0].y);
    EXPECT_EQ(app.keys, std::vector<int>{keys::Space});
}

TEST(SdlHostInput, FingersGetSmallIdsAndStageCoordinates) {
    std::string error;
    SdlHostOptions o;
    o.deviceProfile = "arm,800x480";
    auto host = SdlHost::create(error, o);
    ASSERT_TRUE(host) << error;
    SensorApp app;
    host->run(app, 1);
    // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 123456789, 0.25f, 0.5f);  // window pixel (200, 240)
    finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 123456789, 0.3f, 0.5f);
    finger(SDL_FINGERUP, 123456789, 0.3f, 0.5f);
    finger(SDL_FINGERUP, 987654321, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 555, 0.5f, 0.5f);  // a finger that never went down: ignored
    host->pumpEvents();
    // Five of the six events count: two downs, one move and two ups. The profile does not mention
    // touch, and finger events are passed on all the same.
    ASSERT_EQ(app.touches.size(), 5u);
    EXPECT_EQ(app.touches[0].id, 1);
    EXPECT_EQ(app.touches[1].id, 2);
    EXPECT_EQ(app.touches[2].id, 1);
    // 0.25 x 800 = 200, less the offset of 160, is 40; 0.5 x 480 = 240, less 80, is 160. Both
    // fractions are exact as floats, so plain equality works; the positions sent as 0.3 are not
    // checked.
    EXPECT_EQ(app.touches[0].stageX, 40);
    EXPECT_EQ(app.touches[0].stageY, 160);
    EXPECT_EQ(app.touches[4].phase, TouchPhase::End);
}

void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// A window wider than the frame's 3:2 (picture 750 x 500 from x 125, 1.5625x): presses land
// where they are drawn, a press on a bar reaches nothing, a drag that leaves the picture goes on.
TEST(SdlHostInput, PressesOnTheBarsReachNothingAndDragsLeaveThePicture) {
    std::string error;
    SdlHostOptions o = desktop();
    o.window = FrameSize{1000, 500};
    auto host = SdlHost::create(error, o);
    ASSERT_TRUE(host) << error;
    PadApp app;
    host->run(app, 1);
    pushMouse(SDL_MOUSEMOTION, 60, 250);  // hovering over the left bar
    pushMouse(SDL_MOUSEBUTTONDOWN, 60, 250);
    pushMouse(SDL_MOUSEBUTTONUP, 400, 250);    // the release of a press that hit nothing
    pushMouse(SDL_MOUSEBUTTONDOWN, 400, 250);  // stage (176, 160): on the pad
    pushMouse(SDL_MOUSEMOTION, 50, 0);         // dragged out over the bar
    pushMouse(SDL_MOUSEBUTTONUP, 50, 0);
    host->pumpEvents();
    // (50 - 125) / 1.5625 = -48: a drag over the bar is mapped by the same scale as inside the
    // picture and may turn negative. The release at (400, 250) adds no "up", although the pad is
    // drawn there, because its press fell on the bar.
    EXPECT_EQ(app.presses, (std::vector<std::string>{"down@176,160", "move@-48,0", "up@-48,0"}));
}

TEST(SdlHostInput, FingersThatTouchDownOnABarAreIgnored) {
    std::string error;
    SdlHostOptions o;
    o.deviceProfile = "touch";
    o.window = FrameSize{600, 700};  // picture 600 x 400 from y 150, 1.25x
    auto host = SdlHost::create(error, o);
    ASSERT_TRUE(host) << error;
    SensorApp app;
    host->run(app, 1);
    // 0.1 x 700 is row 70, above the picture's top at 150. Where the finger first lands decides:
    // its later move and release are dropped although they lie inside the picture.
    pushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.1f);  // on the top bar
    pushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    pushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    // 300 / 1.25 = 240 and (350 - 150) / 1.25 = 160.
    pushFinger(SDL_FINGERDOWN, 8, 0.5f, 0.5f);  // window (300, 350): stage (240, 160)
    host->pumpEvents();
    ASSERT_EQ(app.touches.size(), 1u);
    EXPECT_EQ(app.touches[0].stageX, 240);
    EXPECT_EQ(app.touches[0].stageY, 160);
}

// The hook the web views follow: the geometry after every resize and fullscreen switch.
TEST(SdlHostWindow, ResizesAndFullscreenReportTheNewGeometry) {
    std::string error;
    auto host = SdlHost::create(error, desktop());
    ASSERT_TRUE(host) << error;
    SampleApp app;
    host->run(app, 1);
    std::vector<WindowGeometry> heard;
    host->windowView().setGeometryListener([&](const WindowGeometry& g) { heard.push_back(g); });
    SDL_SetWindowSize(host->window(), 1000, 500);
    host->pumpEvents();
    // How many reports one resize brings is left open; the checks look at the last one.
    ASSERT_FALSE(heard.empty());
    // The smaller ratio decides the scale: 1000 / 480 is about 2.08, but 500 / 320 = 1.5625, so
    // the picture is 750 wide with bars of 125.
    EXPECT_EQ(heard.back().box.picture(), (PixelRect{125, 0, 750, 500}));
    EXPECT_EQ(heard.back().stageToWindow({0, 0, 480, 320}), (Rect{125, 0, 750, 500}));

    host->toggleFullscreen();  // the dummy screen is 1024 x 768
    host->pumpEvents();
    EXPECT_TRUE(host->fullscreen());
    // Here the width decides: 1024 / 480 is about 2.133, which makes the height 682.67, rounded to
    // 683. The 85 rows left over put the top at 42.
    EXPECT_EQ(host->windowView().geometry().box.picture(), (PixelRect{0, 42, 1024, 683}));
    host->toggleFullscreen();
    host->pumpEvents();
    EXPECT_FALSE(host->fullscreen());
    EXPECT_EQ(host->windowSize(), (FrameSize{1000, 500}));
    EXPECT_EQ(heard.back().box.window(), (FrameSize{1000, 500}));
}

// A desktop whose screen is the window: the device reports the window's whole multiple of the
// stage as its screen, and the frame takes it up when the game asks.
TEST(SdlHostWindow, TheScreenFollowsTheWindowAndTheFrameWhenTheGameAsks) {
    std::string error;
    SdlHostOptions o = desktop();
    o.screenIsWindow = true;
    auto host = SdlHost::create(error, o);
    ASSERT_TRUE(host) << error;
    // The dummy screen is 1024 x 768: the window opens at 2x, and so does the frame.
    EXPECT_EQ(host->windowSize(), (FrameSize{960, 640}));
    EXPECT_EQ(host->core().frameSize(), (FrameSize{960, 640}));
    EXPECT_TRUE(host->facts().screenIsWindow);
    EXPECT_EQ(host->facts().screenWidth, 960);

    struct AskingApp : SampleApp {
        void start(Runtime& rt) override {
            SampleApp::start(rt);
            runtime = &rt;
        }
        void frame() override {
            SampleApp::frame();
            // Uses the pointer that start stored, and asks again on every frame while the flag is
            // set.
            if (ask) runtime->lifecycle.useDeviceScreen();
        }
        Runtime* runtime = nullptr;
        bool ask = false;
    } app;
    host->run(app, 1);
    SDL_SetWindowSize(host->window(), 1500, 1000);
    host->pumpEvents();
    // The device's screen changes as soon as the resize is pumped: three times 480 x 320 is 1440 x
    // 960, and four times would need 1920 x 1280.
    EXPECT_EQ(host->facts().screenWidth, 1440);  // 3x fits
    EXPECT_EQ(host->facts().screenHeight, 960);
    host->run(app, 2);
    EXPECT_EQ(host->core().frameSize(), (FrameSize{960, 640}));  // not asked for: kept
    app.ask = true;
    // Two frames, so the test does not depend on a request made during a frame taking effect
    // within that same frame.
    host->run(app, 2);
    EXPECT_EQ(host->core().frameSize(), (FrameSize{1440, 960}));
    EXPECT_EQ(host->windowView().geometry().box.frame(), (FrameSize{1440, 960}));
    // The stage keeps its 480 units in the middle of the larger frame: (1440 - 480) / 2 = 480.
    EXPECT_EQ(host->core().stageOffset().x, 480);
    SDL_SetWindowSize(host->window(), 300, 200);  // below the smallest window
    host->pumpEvents();
    EXPECT_EQ(host->windowSize(), (FrameSize{480, 320}));
    EXPECT_EQ(host->facts().screenWidth, 480);
}

TEST(SdlHostWindow, FullscreenKeysBelongToTheWindowNotToTheGame) {
    std::string error;
    auto host = SdlHost::create(error, desktop());
    ASSERT_TRUE(host) << error;
    PadApp app;
    host->run(app, 1);
    pushKey(SDLK_F11);
    host->pumpEvents();
    EXPECT_TRUE(host->fullscreen());
    // Built by hand because pushKey leaves the modifiers at zero, and without Alt this would be
    // the game's own Enter.
    SDL_Event altEnter{};
    altEnter.type = SDL_KEYDOWN;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&altEnter);
    host->pumpEvents();
    EXPECT_FALSE(host->fullscreen());
    pushKey(SDLK_RETURN);  // Enter alone is the game's
    host->pumpEvents();
    // The single entry also proves that neither F11 nor Alt+Enter got through to the game.
    EXPECT_EQ(app.keys, std::vector<int>{keys::Enter});
}

// Both ways of presenting show the frame in the same letterbox; the renderer's own linear
// filter may differ from the surface's by a little.
TEST(SdlHostWindow, RendererAndSurfaceShowTheSamePicture) {
    std::vector<std::unique_ptr<BitmapData>> pictures;
    for (Presentation how : {Presentation::Surface, Presentation::Renderer}) {
        std::string error;
        SdlHostOptions o = desktop();
        o.window = FrameSize{1000, 500};
        o.presentation = how;
        auto host = SdlHost::create(error, o);
        ASSERT_TRUE(host) << error;
        // Seven letters are all of "surface" but cut "renderer" short, hence the odd spelling;
        // whatever follows in the name is ignored.
        EXPECT_EQ(host->presentation().substr(0, 7),
                  how == Presentation::Surface ? "surface" : "rendere");
        SampleApp app;
        host->run(app, 1);
        // An opaque bitmap of exactly the window's size. It lives outside the loop because each
        // host is destroyed at the end of its turn, before the two pictures are compared.
        pictures.push_back(std::make_unique<BitmapData>(1000, 500, false));
        ASSERT_TRUE(host->readWindow(*pictures.back(), error)) << error;
    }
    const BitmapData& surface = *pictures[0];
    const BitmapData& renderer = *pictures[1];
    // Counts colour channels, not pixels, so one pixel can add up to three.
    int far = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 1000; ++x) {
            // The shifts pick out the three colour channels and leave alpha alone. A channel
            // counts as far when it differs by more than 24 out of 255.
            const uint32_t a = surface.getPixel32(x, y), b = renderer.getPixel32(x, y);
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) ++far;
        }
    // Allows fewer than 5000 of the 1.5 million channel values to differ.
    EXPECT_LT(far, 1000 * 500 / 100);
    for (const BitmapData* p : {&surface, &renderer}) {
        EXPECT_EQ(p->getPixel32(60, 250), 0xFF000000u);   // left bar
        EXPECT_EQ(p->getPixel32(940, 250), 0xFF000000u);  // right bar
        // The middle must not be black: two blank pictures would agree with each other and pass
        // the comparison above.
        EXPECT_NE(p->getPixel32(500, 250), 0xFF000000u);
    }
}

}  // namespace
}  // namespace wh
