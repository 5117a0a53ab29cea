#pragma once
// PNG files to and from BitmapData (screenshots, test images, package bitmaps).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/bitmap_data.h"

namespace wh {

// Writes the image as a PNG (with alpha for transparent images). On failure returns false and
// sets `error` to a message naming the file.
bool writePng(const BitmapData& image, const std::filesystem::path& file, std::string& error);

// The width and height a PNG file declares in its header, read without decoding the image. False
// when the file cannot be opened or does not start like a PNG.
bool readPngSize(const std::filesystem::path& file, long long& width, long long& height);

// Reads a PNG into a BitmapData (premultiplied ARGB32): transparent when the file has an alpha
// channel, opaque otherwise. On failure returns nullptr and sets `error` to a message naming the
// file.
std::shared_ptr<BitmapData> readPng(const std::filesystem::path& file, std::string& error);

// The same from bytes in memory; errors start with `what`.
std::shared_ptr<BitmapData> decodePng(std::string_view bytes, const std::string& what,
                                      std::string& error);
// The width and height PNG bytes declare in their header; false when they do not start like a
// PNG.
bool pngSize(std::string_view bytes, long long& width, long long& height);

}  // namespace wh
