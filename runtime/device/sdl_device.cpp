#include "runtime/device/sdl_device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include "runtime/device/device_profile.h"

namespace wh {

std::string unameMachine() {
    struct utsname u {};
    if (uname(&u) != 0) return "unknown";
    return u.machine;
}

DeviceFacts readSdlDeviceFacts() {
    DeviceFacts facts;
    SDL_Rect bounds{};
    if (SDL_GetNumVideoDisplays() > 0 && SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 &&
        bounds.h > 0) {
        facts.screenWidth = bounds.w;
        facts.screenHeight = bounds.h;
    }
    facts.cpuArchitecture = architectureName(unameMachine());
    facts.platform = SDL_GetPlatform();

    bool direct = false;
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) direct = true;
    }
    facts.touchscreenType = direct ? "finger" : "none";
    facts.supportsTouchEvents = direct;
    facts.maxTouchPoints = direct ? 5 : 0;

    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) facts.accelerometer = true;
    }
    // A screen larger than the game draws is used as the largest one: the window and the save
    // record then agree on a size the screens can fill.
    return withinLargestScreen(facts);
}

}  // namespace wh
