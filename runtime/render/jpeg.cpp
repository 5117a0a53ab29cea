/*
 * Turns JPEG bytes into opaque bitmaps with libjpeg, and can read a picture's size from its
 * headers alone. readJpeg loads a file up to a size limit and passes the bytes to decodeJpeg,
 * which has decodeRgb expand them to 3 bytes a pixel and then packs those into 32-bit pixels. An
 * error inside the library jumps back into decodeRgb, which returns it as a message for decodeJpeg
 * to put the picture's name before.
 */
#include "runtime/render/jpeg.h"

// jpeglib.h uses FILE and size_t without declaring them.
#include <cstdio>
// (keeps its place after cstdio)
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "runtime/device/small_file.h"

namespace wh {

namespace {

// The largest picture accepted, in pixels (the largest BitmapData there can be).
constexpr long long kMaxPixels = 1LL << 28;

// The library keeps a pointer to `base` only. It has to stay the first member, because onError
// casts that pointer back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    // The library expects error_exit not to return, and its default handler ends the process.
    std::longjmp(manager->escape, 1);
}

void onMessage(j_common_ptr) {}  // warnings (a corrupt but readable file) are not printed

// Decodes into `rgb` (3 bytes a pixel). Only trivially destructible objects live in this frame,
// so the long jump out of the library on an error skips no destructor.
bool decodeRgb(const unsigned char* data, size_t size, std::vector<unsigned char>& rgb, int& width,
               int& height, std::string& fault) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    errors.message[0] = '\0';
    // Returns 0 when first called and 1 after the jump from onError. It has to come before the
    // first library call that can fail, or there would be nowhere to jump to.
    if (setjmp(errors.escape)) {
        fault = errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Set after jpeg_read_header, which chooses a default colour space of its own. Greyscale
    // pictures then also come out as three bytes a pixel, as the buffer size below assumes.
    info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    // Checked before any pixel memory is taken: the limit of 2^28 pixels keeps the RGB buffer to
    // 805,306,368 bytes, and a 20000 by 20000 picture is refused.
    if (static_cast<long long>(info.output_width) * info.output_height > kMaxPixels) {
        fault = "the picture is too large";
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    rgb.resize(static_cast<size_t>(width) * height * 3);
    // The library advances output_scanline itself as rows are read, so it serves as both loop
    // counter and row index.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::shared_ptr<BitmapData> decodeJpeg(const unsigned char* data, size_t size,
                                       const std::string& what, std::string& error) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        error = what + ": not a JPEG picture";
        return nullptr;
    }
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
    std::string fault;
    if (!decodeRgb(data, size, rgb, width, height, fault)) {
        error = what + ": the JPEG picture cannot be read (" + fault + ")";
        return nullptr;
    }
    auto image = std::make_shared<BitmapData>(width, height, false);
    uint32_t* out = image->pixels();
    const unsigned char* in = rgb.data();
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i, in += 3) {
        // Bytes 0x12, 0x34, 0x56 become 0xFF123456.
        out[i] = 0xFF000000u | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    }
    return image;
}

bool jpegSize(const unsigned char* data, size_t size, long long& width, long long& height) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    // Segments follow the start marker, each with its length, up to a frame header.
    for (size_t at = 2; at + 4 <= size;) {
        if (data[at] != 0xFF) return false;
        const unsigned char marker = data[at + 1];
        // Moves on by one byte only, since the second 0xFF may itself be the one that starts the
        // marker.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker: 00 10 means
        // 16, so the next segment begins 18 bytes on.
        const size_t length = (size_t{data[at + 2]} << 8) | data[at + 3];
        // C4, C8 and CC lie within the range of frame headers but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length and sample precision take 5 bytes, then come height and width, in
            // that order: 02 58 03 20 is 600 high and 800 wide.
            if (at + 9 > size) return false;
            height = (static_cast<long long>(data[at + 5]) << 8) | data[at + 6];
            width = (static_cast<long long>(data[at + 7]) << 8) | data[at + 8];
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

std::shared_ptr<BitmapData> readJpeg(const std::filesystem::path& file, std::string& error) {
    const std::string what = "'" + file.string() + "'";
    const SmallFile read = readSmallFile(file, kPictureFileLimit);
    if (read.status != SmallFile::Status::Read) {
        error = what + ": the picture file " + fileFault(read, kPictureFileLimit);
        return nullptr;
    }
    return decodeJpeg(reinterpret_cast<const unsigned char*>(read.bytes.data()), read.bytes.size(),
                      what, error);
}

}  // namespace wh
