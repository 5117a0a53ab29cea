#pragma once
// A quick check that a sound file exists, can be read and is a WAV or OGG file.

#include <filesystem>
#include <string>

namespace wh {

// On failure returns false and sets `error` to a message naming the file.
bool checkSoundFile(const std::filesystem::path& file, std::string& error);

}  // namespace wh
