#include "runtime/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "runtime/audio/sound_file.h"

namespace wh {

struct SdlAudio::Chunk {
    Mix_Chunk* chunk = nullptr;
    // The pointer is null when the mixer was never open or has already freed the data in
    // ~SdlAudio.
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

class SdlSample : public SoundSample {
  public:
    SdlSample(std::string name, std::shared_ptr<SdlAudio::Chunk> chunk)
        : name_(std::move(name)), chunk_(std::move(chunk)) {}
    const std::string& name() const override { return name_; }
    Mix_Chunk* chunk() const { return chunk_ ? chunk_->chunk : nullptr; }

  private:
    std::string name_;
    std::shared_ptr<SdlAudio::Chunk> chunk_;
};

constexpr int kChannels = 32;

// The mixer converts a sound to the device's format in a buffer sized for the widest step of
// the conversion (up to 16 times the file's samples for a mono 22 kHz file) and keeps all of
// it: the chunk gets a buffer of its converted samples alone.
void keepOnlyTheSamples(Mix_Chunk& chunk) {
    if (!chunk.allocated || chunk.alen == 0) return;
    auto* samples = static_cast<Uint8*>(SDL_malloc(chunk.alen));
    if (!samples) return;  // the chunk keeps its buffer
    SDL_memcpy(samples, chunk.abuf, chunk.alen);
    SDL_free(chunk.abuf);
    chunk.abuf = samples;
}

}  // namespace

SdlAudio::SdlAudio(Trace& trace) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        trace.line(std::string("sound off: no audio device (") + SDL_GetError() + ")");
        return;
    }
    // Kept apart from `open_` so that the destructor shuts the subsystem down even when the mixer
    // failed to open.
    subsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        trace.line(std::string("sound off: the mixer cannot open the audio device (") +
                   Mix_GetError() + ")");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    started_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        // Samples may outlive the mixer: free their chunks while it is still open.
        for (auto& weak : chunks_) {
            if (auto chunk = weak.lock()) {
                Mix_FreeChunk(chunk->chunk);
                chunk->chunk = nullptr;
            }
        }
        Mix_CloseAudio();
    }
    Mix_Quit();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SoundSample> SdlAudio::load(const std::string& name,
                                            const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> bytes = readSoundFile(file, error);
    if (!bytes) return nullptr;
    auto chunk = std::make_shared<Chunk>();
    if (open_) {
        // The mixer decodes the bytes already read and checked, never the file again.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (!rw) {
            error =
                file.string() + ": sound cannot be handed to the mixer (" + SDL_GetError() + ")";
            return nullptr;
        }
        chunk->chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk->chunk) {
            error = file.string() + ": sound cannot be decoded (" + Mix_GetError() + ")";
            return nullptr;
        }
        keepOnlyTheSamples(*chunk->chunk);
        std::erase_if(chunks_, [](const auto& w) { return w.expired(); });
        chunks_.push_back(chunk);
    }
    return std::make_shared<SdlSample>(name, std::move(chunk));
}

Channel SdlAudio::start(const SoundSample& sample, int loops) {
    // A sample made by another output fails the cast and plays nothing. `loops` counts repeats: 0
    // plays once, -1 loops without end.
    auto* s = dynamic_cast<const SdlSample*>(&sample);
    if (!open_ || !s || !s->chunk()) return 0;
    int index = Mix_PlayChannel(-1, s->chunk(), loops);
    if (index < 0) {
        // Every channel is busy: make room for more plays at once.
        const int count = Mix_AllocateChannels(-1);
        Mix_AllocateChannels(count * 2);
        started_.resize(static_cast<size_t>(count) * 2, 0);
        index = Mix_PlayChannel(-1, s->chunk(), loops);
        if (index < 0) return 0;
    }
    if (static_cast<size_t>(index) >= started_.size()) started_.resize(index + 1, 0);
    Mix_Volume(index, MIX_MAX_VOLUME);  // a mixer channel keeps the volume of its last play
    const Channel handle = next_++;
    started_[index] = handle;
    return handle;
}

Channel SdlAudio::play(const SoundSample& sample) {
    return start(sample, 0);
}

Channel SdlAudio::playLooped(const SoundSample& sample) {
    return start(sample, -1);
}

// Handle 0 is turned away first because unused entries of `started_` hold 0 and would match. If
// handle 5 ran on index 2 and handle 9 has since started there, 5 is no longer found and gives -1;
// if nothing replaced it, Mix_Playing tells that it ended.
int SdlAudio::mixerChannel(Channel channel) const {
    if (channel <= 0) return -1;
    auto it = std::find(started_.begin(), started_.end(), channel);
    if (it == started_.end()) return -1;
    const int index = static_cast<int>(it - started_.begin());
    return Mix_Playing(index) ? index : -1;
}

void SdlAudio::stop(Channel channel) {
    if (!open_) return;
    const int index = mixerChannel(channel);
    if (index >= 0) Mix_HaltChannel(index);
}

void SdlAudio::setVolume(Channel channel, double volume) {
    if (!open_) return;
    const int index = mixerChannel(channel);
    if (index >= 0)
        Mix_Volume(index, static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5));
}

void SdlAudio::stopSample(const SoundSample& sample) {
    auto* s = dynamic_cast<const SdlSample*>(&sample);
    if (!open_ || !s || !s->chunk()) return;
    for (int i = 0; i < static_cast<int>(started_.size()); ++i) {
        // Mix_GetChunk still names the last chunk of a channel that has finished, hence the check
        // that it is playing.
        if (Mix_Playing(i) && Mix_GetChunk(i) == s->chunk()) Mix_HaltChannel(i);
    }
}

}  // namespace wh
