/*
 * Wipes the frame to opaque black, then paints a visible stage, shifting by the offset after the
 * stage's own transform.
 */
#include "runtime/render/compositor.h"

#include "runtime/render/painter.h"

namespace wh {

void Compositor::compose(const Container& stage, BitmapData& frame, Point offset) {
    frame.fill(0xFF000000);
    if (!stage.visible) return;
    paintInto(frame, stage, Matrix::translation(offset.x, offset.y) * stage.localMatrix(), false,
              stage.alpha);
}

}  // namespace wh
