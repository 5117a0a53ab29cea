#pragma once
// A device profile makes a desktop emulate a phone: WOOLHAVEN_DEVICE="arm,1280x720,touch".
// Comma-separated words in any order, each at most once (docs/device-profiles.md):
//   arm | arm64 | x86 | x86_64   the processor architecture reported ("ARM", "ARM64", ...)
//   <W>x<H>                       the screen size in pixels, at most the largest supported
//                                 screen (4096 x 2560, either way round)
//   touch                         a multi-touch screen; the mouse acts as the first finger
//   tilt                          a single-touch screen with an accelerometer; the arrow keys tilt
//   mouse                         no touch screen (the default)

#include <optional>
#include <string>
#include <string_view>

#include "runtime/device/device.h"

namespace wh {

struct DeviceProfile {
    enum class Pointer { Mouse, Touch, Tilt };
    std::optional<std::string> architecture;
    std::optional<int> width;
    std::optional<int> height;
    Pointer pointer = Pointer::Mouse;
    bool pointerGiven = false;
};

// The environment variable a profile is read from.
inline constexpr const char* kDeviceProfileVariable = "WOOLHAVEN_DEVICE";

// Parses a profile. On a bad word returns nullopt and sets `error` to a message quoting it.
std::optional<DeviceProfile> parseDeviceProfile(std::string_view text, std::string& error);

// The facts a device with this profile reports: the given words replace the real facts.
DeviceFacts applyProfile(DeviceFacts facts, const DeviceProfile& profile);

// Whether a screen of w by h pixels (either way round) is no larger than the largest one the
// game draws (kLargestScreenWidth by kLargestScreenHeight in landscape).
bool screenSupported(int w, int h);

// The facts with the screen cut down to the largest one the game draws, each side on its own,
// keeping the orientation the device reported.
DeviceFacts withinLargestScreen(DeviceFacts facts);

// The architecture name for a `uname` machine string: "aarch64"/"arm64" -> "ARM64",
// "armv7l" and other "arm..." -> "ARM", "x86_64"/"amd64" -> "x86_64", "i386".."i686" -> "x86";
// anything else unchanged.
std::string architectureName(std::string_view machine);

}  // namespace wh
