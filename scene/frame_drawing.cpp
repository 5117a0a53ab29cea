#include <algorithm>
#include <cmath>

#include "runtime/display/bitmap.h"
#include "runtime/display/clip.h"
#include "scene/frame_cache.h"

namespace wh {

namespace {
// The largest side of a frame image: an actor's frame is never larger than a screen.
constexpr double kLargestFrameSide = 8192;
}  // namespace

FrameCache drawFrames(const DisplayObject& instance, Clip& frames, const FrameDrawer& drawer,
                      bool smoothing) {
    FrameCache cache;
    for (int i = 1; i <= frames.totalFrames(); ++i) {
        frames.gotoFrame(i);
        const Rect r = frameRectangle(instance.getBounds(&instance));
        // A frame with nothing drawn keeps its place in the set with a 1 x 1 clear image;
        // so does one larger than any image can be (broken art), which is left undrawn.
        const bool drawable = std::isfinite(r.x) && std::isfinite(r.y) &&
                              r.width <= kLargestFrameSide && r.height <= kLargestFrameSide;
        auto image =
            std::make_shared<BitmapData>(drawable ? std::max(1, static_cast<int>(r.width)) : 1,
                                         drawable ? std::max(1, static_cast<int>(r.height)) : 1);
        if (drawable) drawer(*image, instance, Matrix::translation(-r.x, -r.y), smoothing);
        cache.borders.push_back(r);
        cache.bitmapdata.push_back(std::move(image));
    }
    return cache;
}

std::unique_ptr<Bitmap> frameView(const FrameCache& cache, size_t k) {
    auto frame = std::make_unique<Bitmap>(cache.bitmapdata[k]);
    frame->x = cache.borders[k].x;
    frame->y = cache.borders[k].y;
    frame->visible = false;
    return frame;
}

}  // namespace wh
