#pragma once
// Device facts as SDL and the system report them. SDL's video and sensor subsystems must be
// initialised.

#include "runtime/device/device.h"

namespace wh {

// Screen size of the first display (cut to the largest screen the game draws), architecture from
// uname, touch devices, accelerometer.
// SDL cannot tell how many points a touch screen tracks: a direct touch screen is reported with
// 5, a device without one with 0.
DeviceFacts readSdlDeviceFacts();

// The machine name from uname ("x86_64", "aarch64", ...), "unknown" when it fails.
std::string unameMachine();

}  // namespace wh
