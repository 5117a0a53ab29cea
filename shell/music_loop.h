#pragma once
// The shell's music: the library sound `Music` looped from its start on a channel of its own.

#include <memory>

#include "runtime/audio/audio.h"

namespace wh {

class MusicLoop {
  public:
    void setSound(std::shared_ptr<Sound> sound) { sound_ = std::move(sound); }
    // Plays from the beginning. A channel still playing is stopped first, so the music never
    // plays twice.
    void start() {
        stop();
        if (sound_) channel_ = sound_->playLooped();
    }
    void stop() {
        if (sound_ && channel_ != 0) sound_->stop(channel_);
        channel_ = 0;
    }
    bool playing() const { return channel_ != 0; }
    Channel channel() const { return channel_; }

  private:
    std::shared_ptr<Sound> sound_;
    Channel channel_ = 0;
};

}  // namespace wh
