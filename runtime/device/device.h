#pragma once
// What the game may ask of the device: facts about it, a millisecond timer, a random source,
// a trace output and the application's lifecycle controls.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace wh {

// The largest device screen the game draws, in landscape pixels. The screens scale by the screen
// height over the 320-unit stage, so this allows a display factor of 8; at that factor the map
// of every package still fits one bitmap (the package checker holds the maps to it). A larger
// screen is used as if it were this size.
inline constexpr int kLargestScreenWidth = 4096;
inline constexpr int kLargestScreenHeight = 2560;

struct DeviceFacts {
    int screenWidth = 480;  // pixels, as the device reports them (not yet turned to landscape)
    int screenHeight = 320;
    std::string cpuArchitecture = "x86";   // contains "ARM" on ARM processors
    std::string touchscreenType = "none";  // "finger", "stylus" or "none"
    bool supportsTouchEvents = false;
    int maxTouchPoints = 0;
    bool accelerometer = false;
    std::string platform = "Linux";  // the operating system's name
    // The screen is the game's desktop window, which the host opened at a whole multiple of the
    // design stage: its size is the game's screen whatever the processor.
    bool screenIsWindow = false;
};

// Milliseconds since the game started; never goes backwards.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual int64_t milliseconds() const = 0;
};

// Uniform numbers in [0, 1).
class Random {
  public:
    virtual ~Random() = default;
    virtual double next() = 0;
};

// Debug trace lines (stderr for players, captured in tests).
class Trace {
  public:
    virtual ~Trace() = default;
    virtual void line(std::string_view text) = 0;
};

// Application controls the shell uses.
class Lifecycle {
  public:
    virtual ~Lifecycle() = default;
    virtual void setFrameRate(double framesPerSecond) = 0;
    virtual double frameRate() const = 0;
    virtual void setKeepAwake(bool awake) = 0;
    virtual void exit() = 0;
    // The user's documents folder (XDG documents directory, ~/Documents by default).
    virtual std::filesystem::path documentsFolder() const = 0;
    // Opens an http or https address in the system browser; refuses anything else.
    virtual bool openInBrowser(const std::string& url) = 0;
    // The display takes the device's screen as it is now (a desktop window's screen follows
    // the window): from the next frame on, the frame the game draws has that size.
    virtual void useDeviceScreen() {}
};

}  // namespace wh
