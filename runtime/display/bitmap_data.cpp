#include "runtime/display/bitmap_data.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#define WH_PIXELS_MMAP 1
#endif

namespace wh {

namespace {
// From this size on, pixel memory is mapped pages of its own. (The C library's calloc would do
// the same only until its first free of such a block; after that it hands back reused memory
// and clears it by hand.)
constexpr std::size_t kMappedBytes = 256 * 1024;
}  // namespace

void* allocateZeroed(std::size_t bytes) {
#ifdef WH_PIXELS_MMAP
    if (bytes >= kMappedBytes) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
#endif
    void* p = std::calloc(std::max<std::size_t>(bytes, 1), 1);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void releaseZeroed(void* p, std::size_t bytes) noexcept {
#ifdef WH_PIXELS_MMAP
    if (bytes >= kMappedBytes) {
        munmap(p, bytes);
        return;
    }
#endif
    std::free(p);
}

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fill)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 0 || height < 0 ||
        static_cast<long long>(width) * static_cast<long long>(height) > kLargestBitmapPixels) {
        throw std::invalid_argument("bitmap size " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is out of range");
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (transparent)
        pixels_.resize(count);  // zero from the allocator, not written here
    else
        pixels_.assign(count, fill | 0xFF000000u);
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
    decltype(pixels_)().swap(pixels_);
    width_ = 0;
    height_ = 0;
    disposed_ = true;
}

}  // namespace wh
