/*
 * Stands in for a real audio output by keeping a log of events and a map of the channels now
 * playing. Starting a sound adds to both; stopping it logs the stop and drops it from the map. No
 * sound ends by itself, so even a single play counts as playing until it is stopped.
 */
#include "runtime/audio/recording_audio.h"

#include "runtime/audio/sound_file.h"

namespace wh {

namespace {
class RecordedSample : public SoundSample {
  public:
    explicit RecordedSample(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }

  private:
    std::string name_;
};
}  // namespace

// A file that fails the check leaves the list of loaded names unchanged.
std::shared_ptr<SoundSample> RecordingAudio::load(const std::string& name,
                                                  const std::filesystem::path& file,
                                                  std::string& error) {
    if (!readSoundFile(file, error)) return nullptr;
    loaded_.push_back(name);
    return std::make_shared<RecordedSample>(name);
}

// The event is stored before the observer hears of it, and the observer gets a reference into the
// log. It should not start or stop sounds or clear the log from inside the call, since that can
// invalidate the reference.
void RecordingAudio::record(Event event) {
    events_.push_back(std::move(event));
    if (observer_) observer_(events_.back());
}

// Numbers start at 1 and are not reused, which keeps 0 free to mean no channel.
Channel RecordingAudio::start(const SoundSample& sample, bool looped) {
    const Channel channel = next_++;
    playing_[channel] = Playing{&sample, sample.name(), looped, 1};
    record({looped ? Event::Kind::Loop : Event::Kind::Play, sample.name(), channel});
    return channel;
}

Channel RecordingAudio::play(const SoundSample& sample) {
    return start(sample, false);
}

Channel RecordingAudio::playLooped(const SoundSample& sample) {
    return start(sample, true);
}

void RecordingAudio::stop(Channel channel) {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return;
    // Logged before the erase, because the name is read from the entry that the erase destroys.
    record({Event::Kind::Stop, it->second.name, channel});
    playing_.erase(it);
}

// Playing channels are matched by the sample's address, so another sample loaded under the same
// name plays on. Stops are logged in ascending channel order.
void RecordingAudio::stopSample(const SoundSample& sample) {
    stoppedSamples_.push_back(sample.name());
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (it->second.sample == &sample) {
            record({Event::Kind::Stop, it->second.name, it->first});
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
}

void RecordingAudio::setVolume(Channel channel, double volume) {
    auto it = playing_.find(channel);
    if (it != playing_.end()) it->second.volume = volume;
}

// A stopped channel reads 1 again, whatever volume it was given.
double RecordingAudio::volumeOf(Channel channel) const {
    auto it = playing_.find(channel);
    return it == playing_.end() ? 1 : it->second.volume;
}

std::vector<std::string> RecordingAudio::lines() const {
    std::vector<std::string> out;
    for (const auto& e : events_) {
        const char* verb = e.kind == Event::Kind::Play   ? "play"
                           : e.kind == Event::Kind::Loop ? "loop"
                                                         : "stop";
        out.push_back(std::string(verb) + " " + e.sound + " #" + std::to_string(e.channel));
    }
    return out;
}

// A sound looping on two channels is listed twice.
std::vector<std::string> RecordingAudio::loopsPlaying() const {
    std::vector<std::string> out;
    for (const auto& [channel, p] : playing_)
        if (p.looped) out.push_back(p.name);
    return out;
}

}  // namespace wh
