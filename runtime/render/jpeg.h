#pragma once
// JPEG pictures into BitmapData (libjpeg-turbo): the pictures a package loads by path, such as a
// field's map picture.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/display/bitmap_data.h"

namespace wh {

// Reads a baseline or progressive JPEG (greyscale or colour) into an opaque BitmapData. On
// failure returns nullptr and sets `error` to a message naming the file.
std::shared_ptr<BitmapData> readJpeg(const std::filesystem::path& file, std::string& error);

// The same from bytes in memory; `what` names them in the error.
std::shared_ptr<BitmapData> decodeJpeg(const unsigned char* data, size_t size,
                                       const std::string& what, std::string& error);

// The width and height a JPEG's frame header declares, read without decoding; false when the
// bytes hold none.
bool jpegSize(const unsigned char* data, size_t size, long long& width, long long& height);

}  // namespace wh
