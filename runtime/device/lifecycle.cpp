/*
 * Keeps the application's lifecycle state and hands keep-awake changes and browser requests to two
 * overridable hooks, which the SDL class fills with real calls.
 */
#include "runtime/device/lifecycle.h"

#include <SDL.h>

#include <cmath>

namespace wh {

void BasicLifecycle::setFrameRate(double framesPerSecond) {
    if (std::isfinite(framesPerSecond) && framesPerSecond > 0) frameRate_ = framesPerSecond;
    // Told even when the rate was ignored and the old one kept.
    if (observer_) observer_(Call::FrameRate);
}

void BasicLifecycle::setKeepAwake(bool awake) {
    keepAwake_ = awake;
    applyKeepAwake(awake);
    if (observer_) observer_(Call::KeepAwake);
}

bool BasicLifecycle::openInBrowser(const std::string& url) {
    if (!isWebAddress(url)) return false;
    if (!launchBrowser(url)) return false;
    // Only addresses that passed the check and were launched are recorded.
    opened_.push_back(url);
    return true;
}

void SdlLifecycle::applyKeepAwake(bool awake) {
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlLifecycle::launchBrowser(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace wh
