/*
 * Accepts or refuses a sound file by decoding it once in full and throwing the samples away.
 * readSoundFile reads the file under its size bound, picks the WAV or OGG path from the first
 * twelve bytes, and hands back the untouched file bytes when the decode succeeds. Both decoders
 * test a cheap estimate from the headers first, then the length really decoded, and report through
 * a Verdict plus a `why` text that readSoundFile turns into the final message. The decoders only
 * borrow the bytes, so the buffer must stay in place until they return.
 */
#include "runtime/audio/sound_file.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "runtime/device/small_file.h"

namespace wh {

namespace {

// Drops the fraction and pads the seconds to two digits: 185.9 gives "3:05".
std::string lengthText(double seconds) {
    const long whole = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// What a decode found: a sound, a file that does not decode, or one that plays too long.
enum class Verdict { Sound, Undecodable, TooLong };

Verdict tooLong(double seconds, std::string& why) {
    why = "it plays " + lengthText(seconds) + ", longer than the " +
          lengthText(kSoundSecondsLimit) + " a sound may play";
    return Verdict::TooLong;
}

Verdict undecodable(std::string text, std::string& why) {
    why = std::move(text);
    return Verdict::Undecodable;
}

// Does no bounds check: the caller must know that at + 4 lies within `bytes`. The top byte is
// widened before its shift, since shifting it as an int could reach the sign bit. Bytes 44 AC 00
// 00 (hex) give 44100.
uint64_t le32(std::string_view bytes, uint64_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint64_t>(b[3]) << 24);
}

// The seconds of sound a WAV file's data chunk holds, as far as the file holds it, by the byte
// rate its format chunk gives; nothing when the walk finds no such pair. Lets a long file be
// refused before it is decoded.
std::optional<double> wavSeconds(std::string_view bytes) {
    // Zero stands for "no usable format chunk so far".
    uint64_t byteRate = 0;
    // Chunks start after "RIFF", the RIFF size and "WAVE", twelve bytes that readSoundFile has
    // already checked.
    uint64_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint64_t size = le32(bytes, at + 4);
        const uint64_t body = at + 8;
        // The byte rate sits 8 bytes into the chunk body, so the full 16 bytes must be declared
        // and present before it is read.
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            byteRate = le32(bytes, body + 8);
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            // A data size larger than the file counts only up to the file's end. The loop
            // condition keeps body within bytes.size(), so the subtraction cannot wrap. 1,764,000
            // bytes at 176,400 bytes a second give 10 seconds.
            return static_cast<double>(std::min<uint64_t>(size, bytes.size() - body)) / byteRate;
        }
        // RIFF pads odd chunks to an even length: a 5-byte body moves `at` by 8 + 5 + 1 = 14. The
        // 64-bit sum cannot wrap on a 32-bit size, so each round moves forward.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// Decodes a whole WAV file; false with `why` set when it does not decode, holds no sound or
// plays too long.
Verdict decodeWav(std::string_view bytes, std::string& why) {
    if (const auto seconds = wavSeconds(bytes); seconds && *seconds > kSoundSecondsLimit)
        return tooLong(*seconds, why);
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // Reads straight from the caller's bytes without owning them. The cast to int relies on the
    // size bound readSoundFile put on the file.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close `source` whether or not the load succeeds, so no path here frees it.
    if (!SDL_LoadWAV_RW(source, 1, &format, &samples, &length))
        return undecodable(SDL_GetError(), why);
    SDL_FreeWAV(samples);
    if (length == 0) return undecodable("it holds no sound", why);
    // Bytes for one sample on every channel: 16-bit stereo gives 2 * (16 / 8) = 4.
    const double frameBytes = format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8.0);
    // Measured again from the decoded samples, because wavSeconds may have found nothing and
    // compressed data can unpack to another length. At 44.1 kHz with 4-byte frames, 31,752,000
    // bytes are exactly 180 seconds, which still passes.
    const double seconds =
        frameBytes > 0 && format.freq > 0 ? length / frameBytes / format.freq : 0;
    return seconds > kSoundSecondsLimit ? tooLong(seconds, why) : Verdict::Sound;
}

// Serves both ov_open_callbacks and ov_read, which share these negative codes; one without a case
// of its own is shown as a number.
std::string vorbisError(long code) {
    switch (code) {
        case OV_HOLE:
            return "the data has a gap (damaged or cut short)";
        case OV_EBADLINK:
        case OV_EBADPACKET:
        case OV_EBADHEADER:
        case OV_ENOTVORBIS:
            return "the data is damaged";
        case OV_EVERSION:
            return "an unsupported Vorbis version";
        default:
            return "the data cannot be read (error " + std::to_string(code) + ")";
    }
}

// libvorbisfile reading from the file's bytes in memory.
struct Memory {
    // Borrowed, not owned. `at` stays between 0 and bytes.size(), which lets readMemory subtract
    // without wrapping.
    std::string_view bytes;
    std::size_t at = 0;
};

// Follows fread: only whole items are copied and their number is returned. With 10 bytes left,
// size 4 and count 5, it copies 8 bytes and returns 2. Size 0 returns early to avoid dividing by
// zero.
size_t readMemory(void* into, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (m->bytes.size() - m->at) / size);
    std::memcpy(into, m->bytes.data() + m->at, items * size);
    m->at += items * size;
    return items;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                  : static_cast<ogg_int64_t>(m->bytes.size());
    const ogg_int64_t to = base + offset;
    // The position just past the last byte is allowed, as libvorbisfile seeks to the end to learn
    // the length. A refused seek leaves `at` unchanged.
    if (to < 0 || to > static_cast<ogg_int64_t>(m->bytes.size())) return -1;
    m->at = static_cast<std::size_t>(to);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->at);
}

// Decodes a whole OGG Vorbis file to its end, discarding the samples. A file whose streams say
// they play too long is refused before any is decoded, and so is one that turns out to.
Verdict decodeOgg(std::string_view bytes, std::string& why) {
    Memory memory{bytes};
    OggVorbis_File vorbis;
    // The null close callback leaves the memory to its owner. The seek and tell callbacks make the
    // stream seekable, which ov_time_total needs. A failed open has already cleaned up `vorbis`,
    // so ov_clear is called only after a successful one.
    const int opened = ov_open_callbacks(&memory, &vorbis, nullptr, 0,
                                         {readMemory, seekMemory, nullptr, tellMemory});
    if (opened != 0) {
        return undecodable(opened == OV_ENOTVORBIS
                               ? std::string("not an Ogg Vorbis stream")
                               : "its headers cannot be read (" + vorbisError(opened) + ")",
                           why);
    }
    // -1 asks for all chained streams together. An error comes back negative, passes the test
    // below and leaves the decision to the decoding loop.
    const double declared = ov_time_total(&vorbis, -1);
    if (declared > kSoundSecondsLimit) {
        ov_clear(&vorbis);
        return tooLong(declared, why);
    }
    char buffer[16 * 1024];
    double seconds = 0;
    int section = 0;
    while (true) {
        // Asks for little-endian, 2-byte, signed samples. The result is a count of bytes, 0 at the
        // end of the data, or a negative error.
        const long n = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        // Any error ends the check, even OV_HOLE, after which libvorbisfile could go on reading.
        if (n < 0) {
            ov_clear(&vorbis);
            return undecodable(vorbisError(n), why);
        }
        // Looked up for each block, since chained streams may differ in rate and channels. 4096
        // bytes of 44.1 kHz stereo are 1024 frames, about 0.023 seconds.
        const vorbis_info* info = ov_info(&vorbis, section);
        if (info && info->channels > 0 && info->rate > 0)
            seconds += static_cast<double>(n) / (2.0 * info->channels * info->rate);
        // Tested inside the loop so that a file declaring too little is not decoded far past the
        // limit.
        if (seconds > kSoundSecondsLimit) {
            ov_clear(&vorbis);
            return tooLong(seconds, why);
        }
    }
    ov_clear(&vorbis);
    return seconds == 0 ? undecodable("it holds no sound", why) : Verdict::Sound;
}

}  // namespace

std::optional<std::string> readSoundFile(const std::filesystem::path& file, std::string& error) {
    SmallFile read = readSmallFile(file, kSoundFileLimit);
    if (read.status == SmallFile::Status::Missing) {
        error = file.string() + ": sound file not found";
        return std::nullopt;
    }
    if (read.status != SmallFile::Status::Read) {
        error = file.string() + ": sound file " + fileFault(read, kSoundFileLimit);
        return std::nullopt;
    }
    const std::string_view bytes = read.bytes;
    // The signature tests below need twelve bytes; substr(8, 4) would throw on a text shorter than
    // 8.
    if (bytes.size() < 12) {
        error = file.string() + ": sound file cannot be read (or is too short)";
        return std::nullopt;
    }
    // RIFF also wraps other formats, so the form type at byte 8 must match too.
    const bool wav = bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
    const bool ogg = bytes.substr(0, 4) == "OggS";
    if (!wav && !ogg) {
        error = file.string() + ": not a WAV or OGG sound file";
        return std::nullopt;
    }
    std::string why;
    switch (wav ? decodeWav(bytes, why) : decodeOgg(bytes, why)) {
        case Verdict::Sound:
            // The view `bytes` points into read.bytes and must not be used after this move.
            return std::move(read.bytes);
        case Verdict::TooLong:
            error = file.string() + ": sound is too long: " + why;
            return std::nullopt;
        case Verdict::Undecodable:
            break;
    }
    error = file.string() + ": sound cannot be decoded: " + why;
    return std::nullopt;
}

}  // namespace wh
