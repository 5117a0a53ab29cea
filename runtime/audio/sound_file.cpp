/*
 * Proves that a sound file can be decoded by decoding it once and throwing the samples away.
 * checkSoundFile does the cheap tests first (a regular file, twelve readable bytes, a known
 * signature), then hands the path to the decoder that the signature selects. The decoders give
 * only a bare reason in `why`; checkSoundFile puts the path in front of it.
 */
#include "runtime/audio/sound_file.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>

namespace wh {

namespace {

// Decodes a whole WAV file; false with `why` set when it does not decode or holds no sound.
bool decodeWav(const std::filesystem::path& file, std::string& why) {
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &samples, &bytes)) {
        why = SDL_GetError();
        return false;
    }
    // Freed before the length is tested, so both ways out release the samples; only `bytes` is
    // needed from here on.
    SDL_FreeWAV(samples);
    if (bytes == 0) {
        why = "it holds no sound";
        return false;
    }
    return true;
}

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

// Decodes a whole OGG Vorbis file to its end, discarding the samples.
bool decodeOgg(const std::filesystem::path& file, std::string& why) {
    OggVorbis_File vorbis;
    const int opened = ov_fopen(file.c_str(), &vorbis);
    // When opening fails there is nothing to clear, so ov_clear is called only after a successful
    // open.
    if (opened != 0) {
        why = opened == OV_ENOTVORBIS ? std::string("not an Ogg Vorbis stream")
                                      : "its headers cannot be read (" + vorbisError(opened) + ")";
        return false;
    }
    char buffer[16 * 1024];
    long total = 0;
    int section = 0;
    while (true) {
        // Asks for signed 16-bit little-endian samples; the result is a byte count, 0 at the end
        // and negative for a fault.
        const long n = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        // Even OV_HOLE ends the check, although libvorbisfile could read on after it.
        if (n < 0) {
            why = vorbisError(n);
            ov_clear(&vorbis);
            return false;
        }
        total += n;
    }
    ov_clear(&vorbis);
    if (total == 0) {
        why = "it holds no sound";
        return false;
    }
    return true;
}

}  // namespace

bool checkSoundFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": sound file not found";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // Twelve bytes reach the end of the "WAVE" tag, which follows "RIFF" and a four-byte size.
    char head[12] = {};
    if (!in || !in.read(head, sizeof head)) {
        error = file.string() + ": sound file cannot be read (or is too short)";
        return false;
    }
    in.close();
    const bool wav = std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
    const bool ogg = std::memcmp(head, "OggS", 4) == 0;
    if (!wav && !ogg) {
        error = file.string() + ": not a WAV or OGG sound file";
        return false;
    }
    std::string why;
    if (!(wav ? decodeWav(file, why) : decodeOgg(file, why))) {
        error = file.string() + ": sound cannot be decoded: " + why;
        return false;
    }
    return true;
}

}  // namespace wh
