/*
 * Wraps the renderer's draw function as a `FrameDrawer`, so frame-drawing code receives it as a
 * value.
 */
#include "runtime/render/renderer.h"
#include "scene/frame_cache.h"

namespace wh {

FrameDrawer rendererDrawer() {
    return [](BitmapData& target, const DisplayObject& source, const Matrix& m, bool smoothing) {
        draw(target, source, m, smoothing);
    };
}

}  // namespace wh
