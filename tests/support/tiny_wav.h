#pragma once
// The smallest sound a package may hold, made at run time: a mono 16-bit PCM WAV of a few silent
// samples, which every audio output decodes; with more samples, a silent WAV of any length.

#include <cstdint>
#include <string>

namespace wh::test {

// The 44-byte header of such a WAV of `samples` samples (8000 a second).
inline std::string wavHeader(uint32_t samples) {
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&out](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    const uint32_t dataBytes = samples * 2;
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(8000);      // samples a second
    u32(8000 * 2);  // bytes a second
    u16(2);         // bytes a frame
    u16(16);        // bits a sample
    out += "data";
    u32(dataBytes);
    return out;
}

inline std::string tinyWav(uint32_t samples = 8) {
    return wavHeader(samples) + std::string(samples * 2, '\0');
}

}  // namespace wh::test
