#pragma once
// PNG files to and from BitmapData (screenshots, test images, package bitmaps).

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/display/bitmap_data.h"

namespace wh {

// Writes the image as a PNG (with alpha for transparent images). On failure returns false and
// sets `error` to a message naming the file.
bool writePng(const BitmapData& image, const std::filesystem::path& file, std::string& error);

// Reads a PNG into a BitmapData (premultiplied ARGB32): transparent when the file has an alpha
// channel, opaque otherwise. On failure returns nullptr and sets `error` to a message naming the
// file.
std::shared_ptr<BitmapData> readPng(const std::filesystem::path& file, std::string& error);

}  // namespace wh
