#pragma once
// An OGG sound that plays for minutes, made at run time without an encoder: copies of a short
// one chained (each copy a stream of its own, as a tool that joins recordings makes them). A
// long WAV is tinyWav of many samples.

#include <cstdint>
#include <string>

namespace wh::test {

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
