/*
 * Encodes bitmaps to PNG files and decodes PNG bytes into bitmaps, with cairo doing the codec work
 * through callbacks on memory buffers. Reading from a file loads its bytes and then takes the same
 * path as decoding from memory: the header is checked first, cairo decodes, and the pixels are
 * copied into a new bitmap. Failures come back as false or null, and the writing and decoding
 * functions also set a message.
 */
#include "runtime/render/png.h"

#include <cairo.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <string_view>
#include <vector>

#include "runtime/device/small_file.h"
#include "runtime/render/cairo_bitmap.h"

namespace wh {

namespace {

// Cairo delivers the encoded image in pieces, so each call appends to the vector that `closure`
// points to.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The file's bytes, handed to cairo's decoder from memory.
struct ReadState {
    // The part not yet consumed; it's only a view, so the caller's buffer must outlive the
    // decoding.
    std::string_view bytes;
};

// Serves the next `length` bytes and advances the view, so successive calls walk through the file.
// A request for more than remains fails whole, which is how a truncated file is detected.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* state = static_cast<ReadState*>(closure);
    if (state->bytes.size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, state->bytes.data(), length);
    state->bytes.remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
}

// Pixel counts above this are refused before decoding (the largest BitmapData there can be).
constexpr long long kMaxPixels = 1LL << 28;

// The header's length: the signature and the IHDR chunk's length, type, width and height.
constexpr std::size_t kHeaderBytes = 24;

// The size a PNG file declares in its header, read without decoding it. False when the bytes
// do not start like a PNG.
bool declaredSize(std::string_view bytes, long long& width, long long& height) {
    // The length test comes first because the reads below reach index 23.
    if (bytes.size() < kHeaderBytes || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" ||
        bytes.substr(12, 4) != "IHDR")
        return false;
    // Unsigned bytes keep values from 0x80 up from being sign-extended when they are shifted
    // together.
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    // Big-endian, as PNG stores it: bytes 00 00 01 02 give 1 * 256 + 2 = 258.
    auto be32 = [&](int at) {
        return (static_cast<long long>(head[at]) << 24) | (head[at + 1] << 16) |
               (head[at + 2] << 8) | head[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

std::string quoted(const std::filesystem::path& file) {
    std::string out(1, '\'');
    out += file.string();
    out += '\'';
    return out;
}

}  // namespace

bool writePng(const BitmapData& image, const std::filesystem::path& file, std::string& error) {
    CairoSurface surface = wrapBitmapForReading(image);
    if (!surface) {
        error = "cannot write PNG file " + quoted(file) + ": the image is disposed or empty";
        return false;
    }
    // Encoding finishes in memory before the file is opened, since opening truncates it: an
    // encoding error leaves an existing file as it was.
    std::vector<unsigned char> bytes;
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write PNG file " + quoted(file) + ": " + cairo_status_to_string(status);
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write PNG file " + quoted(file) + ": " + std::strerror(errno);
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered data, so the check has to follow it to catch errors that appear
    // only then.
    out.close();
    if (!out) {
        error = "cannot write PNG file " + quoted(file) + ": writing failed";
        return false;
    }
    return true;
}

bool readPngSize(const std::filesystem::path& file, long long& width, long long& height) {
    // Asks for just the header's bytes, enough for the size whatever the picture's length.
    const SmallFile head = readFileStart(file, kPictureFileLimit, kHeaderBytes);
    return head.status == SmallFile::Status::Read && declaredSize(head.bytes, width, height);
}

std::shared_ptr<BitmapData> readPng(const std::filesystem::path& file, std::string& error) {
    const SmallFile read = readSmallFile(file, kPictureFileLimit);
    if (read.status != SmallFile::Status::Read) {
        error =
            "cannot read PNG file " + quoted(file) + ": it " + fileFault(read, kPictureFileLimit);
        return nullptr;
    }
    return decodePng(read.bytes, "cannot read PNG file " + quoted(file), error);
}

bool pngSize(std::string_view bytes, long long& width, long long& height) {
    return declaredSize(bytes, width, height);
}

std::shared_ptr<BitmapData> decodePng(std::string_view bytes, const std::string& what,
                                      std::string& error) {
    ReadState state{bytes};
    long long declaredWidth = 0, declaredHeight = 0;
    if (!declaredSize(bytes, declaredWidth, declaredHeight)) {
        error = what + ": not a valid PNG image";
        return nullptr;
    }
    // Tested on the declared size, before cairo allocates pixels: 16384x16384 is exactly the limit
    // and passes, 16385x16384 is refused.
    if (declaredWidth * declaredHeight > kMaxPixels) {
        error = what + ": the image is too large (" + std::to_string(declaredWidth) + "x" +
                std::to_string(declaredHeight) + ")";
        return nullptr;
    }
    CairoSurface surface(cairo_image_surface_create_from_png_stream(readBytes, &state));
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        // Both of these statuses get the wording used for a bad header; others keep cairo's own
        // text.
        error = what + ": " +
                (status == CAIRO_STATUS_READ_ERROR || status == CAIRO_STATUS_NO_MEMORY
                     ? std::string("not a valid PNG image")
                     : std::string(cairo_status_to_string(status)));
        return nullptr;
    }
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    cairo_format_t format = cairo_image_surface_get_format(surface.get());
    if (width <= 0 || height <= 0) {
        error = what + ": the image is empty";
        return nullptr;
    }
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        // Other layouts (deep colour, grey alpha) are converted through an ARGB32 copy.
        CairoSurface converted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        cairo_t* cr = cairo_create(converted.get());
        cairo_set_source_surface(cr, surface.get(), 0, 0);
        // SOURCE replaces the destination pixels, alpha included, instead of blending over them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        surface = std::move(converted);
        // Keeps `transparent` below in step with the converted surface.
        format = CAIRO_FORMAT_ARGB32;
    }
    // Cairo requires a flush before a surface's pixels are read directly.
    cairo_surface_flush(surface.get());
    const bool transparent = format == CAIRO_FORMAT_ARGB32;
    std::shared_ptr<BitmapData> image;
    try {
        // A throwing constructor becomes an ordinary error return here.
        image = std::make_shared<BitmapData>(width, height, transparent, 0xFF000000u);
    } catch (const std::exception& e) {
        error = what + ": " + e.what();
        return nullptr;
    }
    const unsigned char* src = cairo_image_surface_get_data(surface.get());
    const int srcStride = cairo_image_surface_get_stride(surface.get());
    // Copied row by row because cairo's stride may include padding, while the bitmap's rows follow
    // each other at exactly `width` pixels. Both formats reaching this point use 4 bytes a pixel.
    for (int row = 0; row < height; ++row) {
        std::memcpy(image->pixels() + static_cast<std::size_t>(row) * width,
                    src + static_cast<std::size_t>(row) * srcStride,
                    static_cast<std::size_t>(width) * 4);
    }
    // RGB24 leaves the top byte of each pixel undefined, so alpha has to be set after the copy.
    if (!transparent) forceOpaque(*image);
    return image;
}

}  // namespace wh
