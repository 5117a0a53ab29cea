#pragma once
// The contract between a host (the SDL2 window or the headless twin) and the game it runs.
// Everything is called on the one game thread, one call after another.

#include "runtime/audio/audio.h"
#include "runtime/device/device.h"
#include "runtime/display/container.h"

namespace wh {

class Input;  // runtime/input/input.h: key, touch, mouse and tilt listeners and pointer dispatch

// What a host lends the game for its whole run.
struct Runtime {
    Container& stage;  // the root of the display list; one unit is one device pixel
    const DeviceFacts& device;
    Timer& timer;
    Random& random;
    Trace& trace;
    Lifecycle& lifecycle;
    AudioOutput& audio;
    Input& input;
};

class Application {
  public:
    virtual ~Application() = default;
    // Once, before the first tick.
    virtual void start(Runtime& runtime) = 0;
    // Once per tick at the frame rate the game asked for (32 Hz active, 0.2 Hz in the background).
    virtual void frame() = 0;
    // The application gained or lost the foreground. The first activation comes when the
    // window first has focus.
    virtual void activate() = 0;
    virtual void deactivate() = 0;
};

}  // namespace wh
