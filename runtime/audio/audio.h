#pragma once
// Library sounds: decoded samples that can be played once (plays may overlap) or looped on a
// channel that can be stopped. Backends: SDL2_mixer for players, a recorder for tests.

#include <filesystem>
#include <memory>
#include <string>

namespace wh {

// A decoded sound owned by the package that loaded it.
class SoundSample {
  public:
    virtual ~SoundSample() = default;
    virtual const std::string& name() const = 0;  // the library name ("Music", "Blip", ...)
};

// A channel handle; 0 means no channel (nothing is playing).
using Channel = int;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Decodes a WAV or OGG file. On failure returns nullptr and sets `error` to a message that
    // names the file.
    virtual std::shared_ptr<SoundSample> load(const std::string& name,
                                              const std::filesystem::path& file,
                                              std::string& error) = 0;
    // Plays once; returns the channel it plays on (0 when silent).
    virtual Channel play(const SoundSample& sample) = 0;
    // Plays from its start, looping until stopped.
    virtual Channel playLooped(const SoundSample& sample) = 0;
    // Stops a channel; stopping an idle or unknown channel does nothing.
    virtual void stop(Channel channel) = 0;
    // Stops every channel playing this sample (used when its package unloads).
    virtual void stopSample(const SoundSample& sample) = 0;
    // Sets the volume of a playing channel, from 0 (silent) to 1 (as recorded; the volume every
    // play starts at). An idle or unknown channel is left alone.
    virtual void setVolume(Channel channel, double volume) {}
};

// A library sound as screens see it: the sample plus the output that plays it.
class Sound {
  public:
    Sound(AudioOutput& output, std::shared_ptr<SoundSample> sample)
        : output_(&output), sample_(std::move(sample)) {}
    const std::string& name() const { return sample_->name(); }
    Channel play() const { return output_->play(*sample_); }
    Channel playLooped() const { return output_->playLooped(*sample_); }
    void stop(Channel channel) const { output_->stop(channel); }
    void setVolume(Channel channel, double volume) const { output_->setVolume(channel, volume); }
    const SoundSample& sample() const { return *sample_; }

  private:
    AudioOutput* output_;
    std::shared_ptr<SoundSample> sample_;
};

}  // namespace wh
