#include "runtime/render/compositor.h"

#include "runtime/render/painter.h"

namespace wh {

void Compositor::compose(const Container& stage, BitmapData& frame, Point offset) {
    frame.fill(0xFF000000);
    if (!stage.visible) return;
    // Just filled with opaque black, the frame stays opaque under everything drawn over it.
    paintOverOpaque(frame, stage, Matrix::translation(offset.x, offset.y) * stage.localMatrix(),
                    false, stage.alpha);
}

}  // namespace wh
