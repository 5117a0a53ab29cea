#pragma once
// Sound files whose header looks right and whose body is damaged, made at run time from a good
// WAV and a good OGG file: what a package may hold that only a full decode finds.

#include <string>
#include <vector>

namespace wh::test {

struct BrokenSound {
    const char* what;
    const char* file;  // a file name with the right extension
    std::string bytes;
};

inline std::vector<BrokenSound> brokenSounds(const std::string& wav, const std::string& ogg) {
    auto changed = [](std::string bytes, size_t from, size_t count, char with, bool flip) {
        for (size_t i = from; i < from + count && i < bytes.size(); ++i)
            bytes[i] = flip ? static_cast<char>(bytes[i] ^ 0x5a) : with;
        return bytes;
    };
    return {
        {"a WAV whose chunks are junk", "junk.wav",
         std::string("RIFF\x24\0\0\0WAVE", 12) + std::string(400, 'j')},
        {"a WAV with its format zeroed", "format.wav", changed(wav, 20, 16, '\0', false)},
        {"a WAV with no samples", "empty.wav", wav.substr(0, 44)},
        {"an OGG cut short", "short.ogg", ogg.substr(0, ogg.size() / 2)},
        {"an OGG damaged in the middle", "middle.ogg", changed(ogg, ogg.size() / 2, 200, 0, true)},
        {"an OGG whose audio is zeroed", "zeroed.ogg",
         changed(ogg, ogg.size() - 300, 300, 0, false)},
    };
}

}  // namespace wh::test
