#pragma once
// Shows a shared BitmapData with its top-left corner at the object's origin.

#include <memory>

#include "runtime/display/bitmap_data.h"
#include "runtime/display/display_object.h"

namespace wh {

class Bitmap : public DisplayObject {
  public:
    Bitmap() = default;
    explicit Bitmap(std::shared_ptr<BitmapData> data, bool smooth = false)
        : bitmapData(std::move(data)), smoothing(smooth) {}

    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing = false;

  protected:
    void addOwnBounds(const Matrix& m, BoundsBuilder& out) const override;
    bool hitsOwnContent(Point local, bool shapeFlag) const override;
};

}  // namespace wh
