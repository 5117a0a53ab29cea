// The volume of a playing channel (a sound transform applied to it), in both outputs.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/audio/recording_audio.h"
#include "runtime/audio/sdl_audio.h"
#include "runtime/audio/sound_transform.h"
#include "runtime/device/trace.h"

namespace wh {
namespace {

const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

const std::filesystem::path kTone = std::filesystem::path(WH_TEST_DATA) / "tone.wav";

TEST(ChannelVolume, TheRecorderKeepsTheVolumeOfPlayingChannelsOnly) {
    RecordingAudio audio;
    std::string error;
    auto sample = audio.load("Music", kTone, error);
    ASSERT_TRUE(sample) << error;
    Sound music(audio, sample);
    const Channel loop = music.playLooped();
    EXPECT_EQ(audio.volumeOf(loop), 1);
    SoundTransform{0.3}.applyTo(music, loop);
    EXPECT_DOUBLE_EQ(audio.volumeOf(loop), 0.3);
    SoundTransform{7}.applyTo(music, loop);  // clamped to as recorded
    EXPECT_DOUBLE_EQ(audio.volumeOf(loop), 1);
    music.stop(loop);
    music.setVolume(loop, 0.5);  // idle: left alone
    EXPECT_EQ(audio.volumeOf(loop), 1);
    EXPECT_EQ(audio.volumeOf(music.play()), 1);
}

// The volume of the mixer channel that plays now, or -1 when none plays.
int playingMixerVolume() {
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
        if (Mix_Playing(i)) return Mix_Volume(i, -1);
    return -1;
}

TEST(ChannelVolume, TheMixerSetsItOnTheChannelAndEveryPlayStartsAtFullVolume) {
    CapturingTrace trace;
    auto audio = std::make_unique<SdlAudio>(trace);
    if (audio->silent()) GTEST_SKIP() << "no audio device";
    std::string error;
    auto tone = audio->load("Tone", kTone, error);
    ASSERT_TRUE(tone) << error;
    const Channel loop = audio->playLooped(*tone);
    audio->setVolume(loop, 0.3);
    EXPECT_EQ(playingMixerVolume(), 38);  // 0.3 of 128, rounded
    audio->stop(loop);
    const Channel next = audio->playLooped(*tone);  // likely on the same mixer channel
    EXPECT_EQ(playingMixerVolume(), MIX_MAX_VOLUME);
    audio->setVolume(loop, 0.1);  // a stale handle changes nothing
    EXPECT_EQ(playingMixerVolume(), MIX_MAX_VOLUME);
    audio->stop(next);
}

}  // namespace
}  // namespace wh
