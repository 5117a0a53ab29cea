#pragma once
// Pixel data: premultiplied ARGB32 in native byte order (0xAARRGGBB as a 32-bit word), rows
// packed with a stride of width * 4 bytes. Shared by any number of Bitmap objects.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace wh {

// The most pixels one image may have; a larger one is refused with a clear error.
inline constexpr long long kLargestBitmapPixels = 1LL << 28;

// Pixel memory that arrives zeroed: large blocks come straight from the system as fresh pages
// (zeroed when first touched), so a new transparent image costs only the pixels later drawn
// into it, not a clearing pass over all of them.
void* allocateZeroed(std::size_t bytes);
void releaseZeroed(void* p, std::size_t bytes) noexcept;

template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateZeroed(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { releaseZeroed(p, n * sizeof(T)); }
    // Value-initialising an element writes nothing: the memory is zero already.
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class V>
    void construct(U* p, V&& v) {
        ::new (static_cast<void*>(p)) U(static_cast<V&&>(v));
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }
};

class BitmapData {
  public:
    // A transparent image starts with every pixel 0; an opaque one with `fill` (alpha forced to
    // 0xFF).
    BitmapData(int width, int height, bool transparent = true, uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return width_ * 4; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return disposed_; }

    uint32_t* pixels() { return pixels_.data(); }
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t getPixel32(int px, int py) const;  // 0 outside or when disposed
    void setPixel32(int px, int py, uint32_t argb);
    void fill(uint32_t argb);
    // Frees the pixels; the size reads 0 afterwards and drawing into it does nothing.
    void dispose();

  private:
    int width_;
    int height_;
    bool transparent_;
    bool disposed_ = false;
    std::vector<uint32_t, ZeroedAllocator<uint32_t>> pixels_;
};

}  // namespace wh
