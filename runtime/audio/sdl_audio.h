#pragma once
// Sound through SDL2_mixer. Without a usable audio device the game still runs, silently: that is
// traced once and every play returns channel 0.

#include <memory>
#include <vector>

#include "runtime/audio/audio.h"
#include "runtime/device/device.h"

namespace wh {

class SdlAudio : public AudioOutput {
  public:
    // Opens SDL's audio subsystem and the mixer.
    explicit SdlAudio(Trace& trace);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool silent() const { return !open_; }

    std::shared_ptr<SoundSample> load(const std::string& name, const std::filesystem::path& file,
                                      std::string& error) override;
    Channel play(const SoundSample& sample) override;
    Channel playLooped(const SoundSample& sample) override;
    void stop(Channel channel) override;
    void stopSample(const SoundSample& sample) override;
    void setVolume(Channel channel, double volume) override;

    struct Chunk;  // a decoded sample's mixer data, shared with the sample

  private:
    Channel start(const SoundSample& sample, int loops);
    int mixerChannel(Channel channel) const;  // -1 when the handle no longer plays

    bool open_ = false;
    bool subsystem_ = false;
    // Handle of what each mixer channel last started. Handles grow, so a stale handle never
    // names a later play on a reused mixer channel.
    std::vector<Channel> started_;
    Channel next_ = 1;
    std::vector<std::weak_ptr<Chunk>> chunks_;
};

}  // namespace wh
