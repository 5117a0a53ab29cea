#pragma once
// The check every sound goes through when its package loads, whichever output plays it: the file
// exists, is a WAV or OGG file, and decodes to the end to at least one sample. A file whose
// header looks right but whose body is damaged therefore fails at load, for the game and for the
// package checker alike, never later when it plays. WAV files are decoded by SDL and OGG files by
// libvorbisfile, the decoders SDL2_mixer itself uses.

#include <filesystem>
#include <string>

namespace wh {

// On failure returns false and sets `error` to a message naming the file.
bool checkSoundFile(const std::filesystem::path& file, std::string& error);

}  // namespace wh
