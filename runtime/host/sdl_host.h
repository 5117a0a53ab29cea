#pragma once
// The host players run: an SDL2 window showing the composed device frame. The window opens at the
// largest whole multiple of the frame that fits the desktop (scaled down when the frame is larger
// than the desktop), can be resized (not below 480 by 320) and put in desktop fullscreen (F11,
// Alt+Enter; where no window manager does fullscreen, the window covers the screen itself). The
// frame is scaled to fit with its aspect kept, black bars around it, its edges kept sharp
// (window_fit.h, window_picture.h), and pointer positions are mapped back so a press lands where
// it is seen; a press on a bar reaches nothing. The game ticks at the rate it sets (32 Hz active,
// 0.2 Hz in the background) on a fixed clock, independent of the display's refresh. Activation
// follows window focus, minimise/restore and the system's application lifecycle; the first
// activation comes when the window first has focus. A window destroyed by another program ends
// the run as closing it does.
//
// A device profile in WOOLHAVEN_DEVICE (docs/device-profiles.md) makes the desktop emulate a
// phone: its screen size sets the frame, "touch" turns the mouse into a finger, "tilt" turns the
// arrow keys into accelerometer readings. Without a profile's size, a desktop's frame is the
// 480 by 320 design stage, or, with `screenIsWindow`, the window's own screen: the largest whole
// multiple of the stage that fits the window, which follows the window's size between two of the
// game's screens (Lifecycle::useDeviceScreen).

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/audio/sdl_audio.h"
#include "runtime/device/clock.h"
#include "runtime/device/device_profile.h"
#include "runtime/device/lifecycle.h"
#include "runtime/device/trace.h"
#include "runtime/host/host_core.h"
#include "runtime/host/sdl_cursor.h"
#include "runtime/host/sdl_presenter.h"
#include "runtime/host/window_picture.h"
#include "runtime/host/x11_window.h"
#include "runtime/window/window_view.h"

namespace wh {

struct SdlHostOptions {
    std::string title = "Woolhaven";
    // The device profile; unset: read from WOOLHAVEN_DEVICE (when that is set).
    std::optional<std::string> deviceProfile;
    // Start in desktop fullscreen.
    bool fullscreen = false;
    // Without a device profile's screen size or an ARM processor, the game's screen is the
    // window: the device reports the window's opening size (the largest whole multiple of the
    // design stage that fits the desktop) as its screen, so the game draws at the window's
    // resolution. Unset, such a desktop's frame is the 480 by 320 design stage.
    bool screenIsWindow = false;
    // The window's size outside fullscreen; unset: fitted to the desktop (window_fit.h).
    std::optional<FrameSize> window;
    Presentation presentation = Presentation::Automatic;
    // A PNG shown as the window's icon; empty: none. One that does not load is traced.
    std::filesystem::path icon;
    // SDL's video drivers without a screen (dummy, offscreen) never give a window focus. Set,
    // the window counts as focused there from the start, so the game runs as in a focused
    // window; unset, it waits for focus events as everywhere else.
    bool focusWithoutScreen = false;
    // Seeds the game's random source, so that runs can be told apart by their seed; unset: the
    // system seeds it.
    std::optional<uint64_t> randomSeed;
};

class SdlHost {
  public:
    // Starts SDL, reads the device facts and profile, opens the window and the sound output
    // (silent when there is no audio device). On failure returns nullptr and sets `error` to
    // what failed.
    static std::unique_ptr<SdlHost> create(std::string& error, const SdlHostOptions& options = {});
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Starts the application and runs it until it exits or the window is closed (or, with
    // maxTicks >= 0, until that many ticks ran). Returns the process exit code (0).
    int run(Application& app, int maxTicks = -1);

    // Pieces of one pass of the loop, for benchmarks: handle every pending event, and show the
    // frame last composed (drawing only what changed since the frame shown before).
    void pumpEvents();
    void present();
    // Shows the frame last composed, drawing the whole window again.
    void presentWhole();
    // Reads the window's pixels as last presented into `into` (which must be the window's pixel
    // size, windowSize()).
    bool readWindow(BitmapData& into, std::string& error);

    // Desktop fullscreen on or off, as F11 and Alt+Enter do.
    void toggleFullscreen();
    bool fullscreen() const;
    FrameSize windowSize() const { return view_.geometry().box.window(); }
    // Where the picture is in the window and on the screen, with a report of each change.
    WindowView& windowView() { return view_; }
    // How frames reach the window ("surface", "renderer opengl", ...).
    std::string presentation() const { return presenter_->name(); }

    HostCore& core() { return *core_; }
    // The game window (for views that place themselves over it).
    SDL_Window* window() const { return window_; }
    Runtime& runtime() { return core_->runtime(); }
    const DeviceFacts& facts() const { return core_->facts(); }
    bool quitRequested() const { return quit_; }

  private:
    SdlHost() = default;
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event, bool down);
    void handleMouseButton(const SDL_MouseButtonEvent& event);
    void handleMouseMotion(const SDL_MouseMotionEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void mouseAsFinger(TouchPhase phase, int x, int y);
    void refreshGeometry();
    void followFrame();
    Point toStage(double windowX, double windowY) const;
    bool onPicture(double windowX, double windowY) const;
    int touchId(SDL_FingerID finger, bool create);
    void deliverTilt();
    void checkFirstFocus();
    void noteLostWindow();

    StderrTrace trace_;
    SteadyTimer timer_;
    SystemRandom random_;
    std::unique_ptr<SdlLifecycle> lifecycle_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<HostCore> core_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    FrameSize presented_;  // the size of the frames the presenter is set up for
    ChangeTracker shown_;
    FrameSize windowed_;          // the window's size outside fullscreen
    SDL_Point windowedAt_{0, 0};  // and its place, while the host itself makes it cover the screen
    bool ownFullscreen_ = false;  // fullscreen made by the host: no window manager does it
    std::unique_ptr<X11WindowWatch> watch_;
    bool focusWithoutScreen_ = false;
    WindowViewState view_;
    SDL_Sensor* sensor_ = nullptr;
    std::unique_ptr<SdlHandCursor> cursor_;  // the hand over buttons

    DeviceProfile::Pointer pointer_ = DeviceProfile::Pointer::Mouse;
    bool quit_ = false;
    bool everActive_ = false;
    bool mouseFingerDown_ = false;
    bool mouseDown_ = false;        // a left-button press reached the game
    bool mousePressOnBar_ = false;  // a left-button press fell on a bar: its release is dropped
    std::map<SDL_FingerID, int> fingers_;
    int nextTouchId_ = 1;
    std::optional<AccelerometerReading> sensorReading_;
    bool tiltLeft_ = false, tiltRight_ = false, tiltUp_ = false, tiltDown_ = false;
};

}  // namespace wh
