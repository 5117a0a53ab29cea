/*
 * Lays cairo image surfaces over the memory of a BitmapData, so that drawing through cairo changes
 * the bitmap in place. The three wrappers turn away a disposed bitmap and differ in the pixel
 * format they ask wrapPixels for. After drawing through an RGB24 surface, forceOpaque puts the
 * alpha bytes back.
 */
#include "runtime/render/cairo_bitmap.h"

#include <cstddef>

namespace wh {

namespace {

CairoSurface wrapPixels(unsigned char* data, int width, int height, int stride, bool transparent) {
    if (data == nullptr || width <= 0 || height <= 0) return nullptr;
    cairo_format_t format = transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    // Both formats take 4 bytes a pixel, so a bitmap 5 pixels wide is wrapped only when its stride
    // is exactly 20.
    if (cairo_format_stride_for_width(format, width) != stride) return nullptr;
    CairoSurface surface(cairo_image_surface_create_for_data(data, format, width, height, stride));
    // Cairo reports a failed creation through an error surface, not a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

}  // namespace

CairoSurface wrapBitmap(BitmapData& bitmap) {
    if (bitmap.disposed()) return nullptr;
    return wrapPixels(reinterpret_cast<unsigned char*>(bitmap.pixels()), bitmap.width(),
                      bitmap.height(), bitmap.stride(), bitmap.transparent());
}

CairoSurface wrapOpaqueAsArgb(BitmapData& bitmap) {
    if (bitmap.disposed()) return nullptr;
    return wrapPixels(reinterpret_cast<unsigned char*>(bitmap.pixels()), bitmap.width(),
                      bitmap.height(), bitmap.stride(), true);
}

CairoSurface wrapBitmapForReading(const BitmapData& bitmap) {
    if (bitmap.disposed()) return nullptr;
    // Cairo only reads a surface used as a source, so dropping const here is safe.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels()));
    return wrapPixels(data, bitmap.width(), bitmap.height(), bitmap.stride(), bitmap.transparent());
}

void forceOpaque(BitmapData& bitmap) {
    if (bitmap.disposed()) return;
    uint32_t* p = bitmap.pixels();
    // Treats the pixels as one run without gaps between rows; widening before multiplying avoids
    // int overflow.
    const std::size_t n = static_cast<std::size_t>(bitmap.width()) * bitmap.height();
    for (std::size_t i = 0; i < n; ++i) p[i] |= 0xFF000000u;
}

}  // namespace wh
