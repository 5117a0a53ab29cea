#pragma once
// A sound transform: the volume a channel plays at, applied to a channel once it plays.

#include <algorithm>

#include "runtime/audio/audio.h"

namespace wh {

struct SoundTransform {
    double volume = 1;  // 0 silent .. 1 as recorded

    // Gives a playing channel of `sound` this transform's volume (clamped to 0..1).
    void applyTo(const Sound& sound, Channel channel) const {
        sound.setVolume(channel, std::clamp(volume, 0.0, 1.0));
    }
};

}  // namespace wh
