#pragma once
// The check every sound goes through when its package loads, whichever output plays it: the file
// is a regular file of at most kSoundFileLimit bytes, a WAV or OGG file, plays no longer than
// kSoundSecondsLimit, and decodes to the end to at least one sample. A file whose header looks
// right but whose body is damaged therefore fails at load, for the game and for the package
// checker alike, never later when it plays. WAV files are decoded by SDL and OGG files by
// libvorbisfile, the decoders SDL2_mixer itself uses.
//
// Sounds are decoded whole when their package loads (the mixer plays every sound, music
// included, from memory on its own channels), so their length is bounded: three minutes take
// about 32 MB once decoded for the mixer (44.1 kHz stereo).

#include <filesystem>
#include <optional>
#include <string>

namespace wh {

inline constexpr int kSoundSecondsLimit = 180;

// The file's bytes once it passes the check, for the output to decode from memory; nothing on
// failure, with `error` set to a message naming the file.
std::optional<std::string> readSoundFile(const std::filesystem::path& file, std::string& error);

}  // namespace wh
