#pragma once
// The host players run: an SDL2 window of the device screen's size showing the composed stage,
// unscaled (one stage unit is one pixel) and centred as stage_geometry.h says. The game ticks at
// the rate it sets (32 Hz active, 0.2 Hz in the background) on a fixed clock, independent of the
// display's refresh. Activation follows window focus, minimise/restore and the system's
// application lifecycle; the first activation comes when the window first has focus.
//
// A device profile in WOOLHAVEN_DEVICE (docs/device-profiles.md) makes the desktop emulate a
// phone: its screen size sets the window, "touch" turns the mouse into a finger, "tilt" turns the
// arrow keys into accelerometer readings. Without a profile a desktop window is 480 by 320.

#include <SDL.h>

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

namespace wh {

struct SdlHostOptions {
    std::string title = "Woolhaven";
    // The device profile; unset: read from WOOLHAVEN_DEVICE (when that is set).
    std::optional<std::string> deviceProfile;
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
    // frame last composed.
    void pumpEvents();
    void present();
    // Reads the window's pixels as last presented into `into` (which must be the frame's size).
    bool readWindow(BitmapData& into, std::string& error);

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
    void mouseAsFinger(TouchPhase phase, int x, int y);
    int touchId(SDL_FingerID finger, bool create);
    void deliverTilt();
    void checkFirstFocus();

    StderrTrace trace_;
    SteadyTimer timer_;
    SystemRandom random_;
    std::unique_ptr<SdlLifecycle> lifecycle_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<HostCore> core_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Sensor* sensor_ = nullptr;

    DeviceProfile::Pointer pointer_ = DeviceProfile::Pointer::Mouse;
    bool quit_ = false;
    bool everActive_ = false;
    bool mouseFingerDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextTouchId_ = 1;
    std::optional<AccelerometerReading> sensorReading_;
    bool tiltLeft_ = false, tiltRight_ = false, tiltUp_ = false, tiltDown_ = false;
};

}  // namespace wh
