#pragma once
// An audio output for tests: plays nothing, keeps the order of plays and stops.

#include <map>
#include <string>
#include <vector>

#include "runtime/audio/audio.h"

namespace wh {

class RecordingAudio : public AudioOutput {
  public:
    struct Event {
        enum class Kind { Play, Loop, Stop };
        Kind kind;
        std::string sound;  // the sample's library name
        Channel channel;
        bool operator==(const Event&) const = default;
    };

    // Checks the file like a real backend would (exists, readable, WAV or OGG); decodes nothing.
    std::shared_ptr<SoundSample> load(const std::string& name, const std::filesystem::path& file,
                                      std::string& error) override;
    Channel play(const SoundSample& sample) override;
    Channel playLooped(const SoundSample& sample) override;
    // Records a stop only for a channel that is playing; others are ignored.
    void stop(Channel channel) override;
    void stopSample(const SoundSample& sample) override;
    // Keeps the volume of a playing channel; see volumeOf.
    void setVolume(Channel channel, double volume) override;

    const std::vector<Event>& events() const { return events_; }
    // The events as lines: "play Blip #1", "loop Music #2", "stop Music #2".
    std::vector<std::string> lines() const;
    void clear() { events_.clear(); }
    // Library names of the looped channels playing now, by channel.
    std::vector<std::string> loopsPlaying() const;
    // The volume a channel plays at: 1 unless set while it played.
    double volumeOf(Channel channel) const;

  private:
    struct Playing {
        const SoundSample* sample;
        std::string name;
        bool looped;
        double volume = 1;
    };
    Channel start(const SoundSample& sample, bool looped);

    std::vector<Event> events_;
    std::map<Channel, Playing> playing_;
    Channel next_ = 1;
};

}  // namespace wh
