#pragma once
// An audio output for tests: plays nothing, keeps the order of plays and stops.

#include <functional>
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
    // Library names of the samples loaded, and of every stopSample call (playing or not), in order.
    const std::vector<std::string>& loaded() const { return loaded_; }
    const std::vector<std::string>& stoppedSamples() const { return stoppedSamples_; }
    // Tells `observer` of every event as it is recorded (tests check its order against other
    // calls); an empty function stops telling.
    void observe(std::function<void(const Event&)> observer) { observer_ = std::move(observer); }

  private:
    struct Playing {
        const SoundSample* sample;
        std::string name;
        bool looped;
        double volume = 1;
    };
    Channel start(const SoundSample& sample, bool looped);
    void record(Event event);

    std::vector<Event> events_;
    std::vector<std::string> loaded_;
    std::vector<std::string> stoppedSamples_;
    std::function<void(const Event&)> observer_;
    std::map<Channel, Playing> playing_;
    Channel next_ = 1;
};

}  // namespace wh
