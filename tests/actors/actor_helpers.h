#pragma once
// Helpers for actor tests: frame bitmaps given to an actor without drawing anything, the shown
// frame of a set, and named shapes for pens and walls. The host double is
// tests/support/recording_host.h; random sources and the rest come from the runtime.

#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "runtime/display/shape.h"

namespace wh::test {

// Appends `count` hidden frame bitmaps to the set, as the frame cache does.
inline void addFrames(Actor& actor, FrameSet& set, int count) {
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_unique<Bitmap>(std::make_shared<BitmapData>(1, 1));
        frame->visible = false;
        set.push_back(actor.addChild(std::move(frame)));
    }
}

// Index of the shown frame in the set, -1 when none is; fails the test when more than one is.
inline int shownIndex(const FrameSet& set) {
    int shown = -1;
    for (size_t i = 0; i < set.size(); ++i) {
        if (set[i]->visible) {
            if (shown != -1) return -2;
            shown = static_cast<int>(i);
        }
    }
    return shown;
}

// A filled axis-aligned rectangle shape, named, for pens and walls.
inline std::unique_ptr<Shape> filledRect(std::string name, double x, double y, double w, double h) {
    auto shape = Shape::rectangle(x, y, w, h, Paint::solid(0xff000000u));
    shape->name = std::move(name);
    return shape;
}

}  // namespace wh::test
