#pragma once
// Sounds that play for minutes, made at run time without an encoder: a silent WAV of any
// length, and an OGG file that chains copies of a short one (each copy a stream of its own, as
// a player that joins recordings makes them).

#include <cstdint>
#include <string>

namespace wh::test {

// A silent mono 8-bit WAV of `seconds` at 8000 samples a second.
inline std::string silentWav(int seconds) {
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&out](uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    const uint32_t dataBytes = 8000u * static_cast<uint32_t>(seconds);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(8000);  // samples a second
    u32(8000);  // bytes a second
    u16(1);     // bytes a frame
    u16(8);     // bits a sample
    out += "data";
    u32(dataBytes);
    out += std::string(dataBytes, '\x80');  // 8-bit silence
    return out;
}

// The checksum of an Ogg page whose checksum field is zero (CRC-32, polynomial 0x04c11db7,
// not reflected).
inline uint32_t oggChecksum(const std::string& page) {
    uint32_t crc = 0;
    for (unsigned char byte : page) {
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// `copies` copies of the Ogg Vorbis file `ogg` one after the other, each copy's pages given a
// serial number of its own and their checksums made again: one file that plays `copies` times
// as long.
inline std::string chainedOgg(const std::string& ogg, int copies) {
    std::string out;
    for (int copy = 0; copy < copies; ++copy) {
        for (size_t at = 0; at + 27 <= ogg.size();) {
            const size_t segments = static_cast<unsigned char>(ogg[at + 26]);
            size_t size = 27 + segments;
            for (size_t s = 0; s < segments; ++s)
                size += static_cast<unsigned char>(ogg[at + 27 + s]);
            std::string page = ogg.substr(at, size);
            page[14] = static_cast<char>(page[14] ^ static_cast<char>(copy + 1));
            page[15] = static_cast<char>(page[15] ^ static_cast<char>((copy + 1) >> 8));
            for (int i = 22; i < 26; ++i) page[i] = 0;
            const uint32_t crc = oggChecksum(page);
            for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
            out += page;
            at += size;
        }
    }
    return out;
}

}  // namespace wh::test
