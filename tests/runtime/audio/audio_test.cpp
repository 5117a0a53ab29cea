#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "runtime/audio/recording_audio.h"
#include "runtime/audio/sdl_audio.h"
#include "runtime/audio/sound_file.h"
#include "runtime/device/small_file.h"
#include "runtime/device/trace.h"
#include "tests/support/broken_sounds.h"
#include "tests/support/file_text.h"
#include "tests/support/hostile_files.h"
#include "tests/support/long_sounds.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tiny_wav.h"

namespace wh {
namespace {

const std::filesystem::path kData = WH_TEST_DATA;

// Never reach a real display or sound card, whatever the environment the tests run in says.
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

// What no sound file may be, each case under the harness's time limit (a pipe used to block
// the open, a link to /dev/zero or a huge file to be read whole, an hour of music to be decoded
// whole): the error names the file and why. Three minutes is the longest a sound may play.
TEST(SoundFile, BadFilesGiveErrorsNamingTheFile) {
    namespace fs = std::filesystem;
    test::ScratchDir dir("wh-bad-sounds");
    const std::string tone = test::readFile(kData / "tone.ogg");  // one second
    struct Case {
        std::string what;
        std::string file;
        std::function<void(const fs::path&)> make;  // none: the file is in the test data
        std::string fault;                          // empty: the sound is taken
    };
    auto bytes = [](std::string content) {
        return [content](const fs::path& p) { test::writeFile(p, content); };
    };
    std::vector<Case> cases = {
        {"missing", "missing.wav", {}, "not found"},
        {"text", "text.wav", {}, "not a WAV or OGG"},
        {"a WAV of 3:00", "three.wav", bytes(test::tinyWav(8000 * 180)), ""},
        {"a WAV of 3:01", "long.wav", bytes(test::tinyWav(8000 * 181)),
         "sound is too long: it plays 3:01, longer than the 3:00 a sound may play"},
        {"a WAV whose header says an hour", "hour.wav",
         [](const fs::path& p) {
             test::makeSparseAfter(p, test::wavHeader(8000 * 3600), 44 + 2ULL * 8000 * 3600);
         },
         "it plays 60:00"},
        {"an OGG of 180 one-second streams", "three.ogg", bytes(test::chainedOgg(tone, 180)), ""},
        {"an OGG of 181 one-second streams", "long.ogg", bytes(test::chainedOgg(tone, 181)),
         "sound is too long: it plays 3:01"},
    };
    for (const test::HostileFile& h : test::hostileFiles(kSoundFileLimit))
        cases.push_back({h.what, "hostile.wav", h.make, h.fault});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path);
        const fs::path file = c.make ? dir.path / c.file : kData / c.file;
        if (c.make) c.make(file);
        const auto error = test::textFromChild([&] {
            std::string e;
            return readSoundFile(file, e) ? std::string("taken") : e;
        });
        if (!error) {
            ADD_FAILURE() << "hung or crashed";
            continue;
        }
        if (c.fault.empty()) {
            EXPECT_EQ(*error, "taken");
        } else {
            EXPECT_NE(error->find(file.string() + ": "), std::string::npos) << *error;
            EXPECT_NE(error->find(c.fault), std::string::npos) << *error;
        }
    }
    std::string error;
    EXPECT_TRUE(readSoundFile(kData / "tone.wav", error)) << error;
    EXPECT_TRUE(readSoundFile(kData / "tone.ogg", error)) << error;
}

// A header that looks right is not enough: the whole body must decode, to at least one sample,
// for every output alike (the recorder the package checker uses, the mixer the game uses).
TEST(SoundFile, DamagedBodiesBehindAGoodHeaderFailAtLoad) {
    test::ScratchDir dir("wh-broken-sounds");
    std::filesystem::create_directories(dir.path);
    CapturingTrace trace;
    SdlAudio mixer(trace);
    RecordingAudio recorder;
    for (const auto& sound : test::brokenSounds(test::readFile(kData / "tone.wav"),
                                                test::readFile(kData / "tone.ogg"))) {
        SCOPED_TRACE(sound.what);
        const auto file = dir.path / sound.file;
        test::writeFile(file, sound.bytes);
        std::string error;
        EXPECT_FALSE(readSoundFile(file, error));
        EXPECT_NE(error.find(sound.file), std::string::npos) << error;
        EXPECT_NE(error.find("cannot be decoded"), std::string::npos) << error;
        EXPECT_EQ(recorder.load("Sound", file, error), nullptr);
        EXPECT_EQ(mixer.load("Sound", file, error), nullptr);
    }
}

TEST(RecordingAudio, KeepsTheOrderOfPlaysLoopsAndStops) {
    RecordingAudio audio;
    std::string error;
    auto blip = audio.load("Blip", kData / "tone.wav", error);
    auto music = audio.load("Music", kData / "tone.ogg", error);
    ASSERT_TRUE(blip && music) << error;
    std::vector<RecordingAudio::Event> told;
    audio.observe([&](const RecordingAudio::Event& e) { told.push_back(e); });

    const Channel a = audio.play(*blip);
    const Channel b = audio.play(*blip);  // plays overlap: a second channel
    const Channel loop = audio.playLooped(*music);
    EXPECT_NE(a, b);
    audio.stop(loop);
    audio.stop(loop);  // already stopped: nothing
    audio.stop(0);     // no channel: nothing
    audio.stop(999);   // unknown: nothing
    audio.stopSample(*blip);
    EXPECT_EQ(audio.lines(),
              (std::vector<std::string>{"play Blip #1", "play Blip #2", "loop Music #3",
                                        "stop Music #3", "stop Blip #1", "stop Blip #2"}));
    EXPECT_EQ(told, audio.events());  // the observer hears each event as it is recorded
    EXPECT_TRUE(audio.loopsPlaying().empty());
    audio.stopSample(*music);  // nothing playing: no event, but the call is kept
    EXPECT_EQ(audio.events().size(), 6u);
    EXPECT_EQ(audio.loaded(), (std::vector<std::string>{"Blip", "Music"}));
    EXPECT_EQ(audio.stoppedSamples(), (std::vector<std::string>{"Blip", "Music"}));
}

TEST(RecordingAudio, LoadRefusesBadFiles) {
    RecordingAudio audio;
    std::string error;
    EXPECT_EQ(audio.load("Gone", kData / "missing.ogg", error), nullptr);
    EXPECT_NE(error.find("missing.ogg"), std::string::npos);
    EXPECT_TRUE(audio.loaded().empty());
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        audio_ = std::make_unique<SdlAudio>(trace_);
        if (audio_->silent())
            GTEST_SKIP() << "no audio device: "
                         << (trace_.lines().empty() ? "" : trace_.lines()[0]);
    }
    void TearDown() override { audio_.reset(); }
    CapturingTrace trace_;
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, PlaysOverlapLoopsStopAndStaleHandlesDoNothing) {
    std::string error;
    auto tone = audio_->load("Tone", kData / "tone.wav", error);
    auto other = audio_->load("Other", kData / "tone.ogg", error);
    ASSERT_TRUE(tone && other) << error;

    const Channel a = audio_->play(*tone);
    const Channel b = audio_->play(*tone);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Mix_Playing(-1), 2);

    audio_->stop(a);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // The mixer channel `a` used is free again; a new play may take it. The old handle must not
    // stop the new sound.
    const Channel loop = audio_->playLooped(*other);
    ASSERT_GT(loop, 0);
    audio_->stop(a);
    audio_->stop(0);
    EXPECT_EQ(Mix_Playing(-1), 2);

    audio_->stopSample(*tone);  // stops `b` only
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio_->stop(loop);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, UndecodableFileIsAnErrorNamingIt) {
    std::string error;
    EXPECT_EQ(audio_->load("Broken", kData / "broken.wav", error), nullptr);
    EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
}

TEST_F(SdlAudioTest, SamplesMayOutliveTheOutput) {
    std::string error;
    auto tone = audio_->load("Tone", kData / "tone.wav", error);
    ASSERT_TRUE(tone);
    audio_->playLooped(*tone);
    audio_.reset();  // closes the mixer while the sample is still held
    tone.reset();    // must not touch the closed mixer
}

TEST(SdlAudioSilent, WithoutAnAudioDeviceRunsSilentAndTracesOnce) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    CapturingTrace trace;
    {
        SdlAudio audio(trace);
        EXPECT_TRUE(audio.silent());
        std::string error;
        auto tone = audio.load("Tone", kData / "tone.wav", error);
        ASSERT_TRUE(tone) << error;  // files are still checked and accepted
        EXPECT_EQ(audio.play(*tone), 0);
        EXPECT_EQ(audio.playLooped(*tone), 0);
        audio.stop(0);
        audio.stopSample(*tone);
        EXPECT_EQ(audio.load("Gone", kData / "missing.wav", error), nullptr);
        EXPECT_NE(error.find("missing.wav"), std::string::npos);
    }
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_NE(trace.lines()[0].find("sound off"), std::string::npos);
}

}  // namespace
}  // namespace wh
