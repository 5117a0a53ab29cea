/*
 * Bounds and hits both use the field's width by height box, whatever text it holds.
 */
#include "runtime/display/text_field.h"

namespace wh {

void TextField::addOwnBounds(const Matrix& m, BoundsBuilder& out) const {
    out.add(m.transformRect({0, 0, width, height}));
}

bool TextField::hitsOwnContent(Point local, bool) const {
    return Rect{0, 0, width, height}.contains(local.x, local.y);
}

}  // namespace wh
