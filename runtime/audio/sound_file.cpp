#include "runtime/audio/sound_file.h"

#include <cstring>
#include <fstream>

namespace wh {

bool checkSoundFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": sound file not found";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    if (!in || !in.read(head, sizeof head)) {
        error = file.string() + ": sound file cannot be read (or is too short)";
        return false;
    }
    const bool wav = std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
    const bool ogg = std::memcmp(head, "OggS", 4) == 0;
    if (!wav && !ogg) {
        error = file.string() + ": not a WAV or OGG sound file";
        return false;
    }
    return true;
}

}  // namespace wh
