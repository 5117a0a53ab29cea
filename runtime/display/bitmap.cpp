/*
 * Takes the full rectangle of the pixel data as both bounds and hit area; absent or disposed data
 * gives neither.
 */
#include "runtime/display/bitmap.h"

namespace wh {

void Bitmap::addOwnBounds(const Matrix& m, BoundsBuilder& out) const {
    if (!bitmapData || bitmapData->disposed()) return;
    out.add(m.transformRect({0, 0, static_cast<double>(bitmapData->width()),
                             static_cast<double>(bitmapData->height())}));
}

bool Bitmap::hitsOwnContent(Point local, bool) const {
    if (!bitmapData || bitmapData->disposed()) return false;
    // Pixels are not looked at, so transparent ones are hit too.
    Rect box{0, 0, static_cast<double>(bitmapData->width()),
             static_cast<double>(bitmapData->height())};
    return box.contains(local.x, local.y);
}

}  // namespace wh
