#include "runtime/display/bitmap_data.h"

#include <stdexcept>
#include <string>

namespace wh {

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fill)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 0 || height < 0 ||
        static_cast<long long>(width) * static_cast<long long>(height) > kLargestBitmapPixels) {
        throw std::invalid_argument("bitmap size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is out of range");
    }
    uint32_t initial = transparent ? 0u : (fill | 0xFF000000u);
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), initial);
}

uint32_t BitmapData::getPixel32(int px, int py) const {
    if (disposed_ || px < 0 || py < 0 || px >= width_ || py >= height_) return 0;
    return pixels_[static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)];
}

void BitmapData::setPixel32(int px, int py, uint32_t argb) {
    if (disposed_ || px < 0 || py < 0 || px >= width_ || py >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    pixels_[static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)] = argb;
}

void BitmapData::fill(uint32_t argb) {
    if (!transparent_) argb |= 0xFF000000u;
    std::fill(pixels_.begin(), pixels_.end(), argb);
}

void BitmapData::dispose() {
    std::vector<uint32_t>().swap(pixels_);
    width_ = 0;
    height_ = 0;
    disposed_ = true;
}

}  // namespace wh
