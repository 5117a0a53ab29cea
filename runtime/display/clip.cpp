#include "runtime/display/clip.h"

#include <algorithm>

namespace wh {

void Clip::gotoFrame(int n) {
    if (frames_.empty()) return;
    n = std::clamp(n, 1, totalFrames());
    if (n == current_) return;
    if (current_ > 0) {
        // Put the shown frame's own children back into their slot, in frame order.
        std::vector<DisplayObject*> shown = std::move(shownTimeline_);
        shownTimeline_.clear();
        FrameContent& slot = frames_[static_cast<size_t>(current_ - 1)];
        for (DisplayObject* obj : shown) {
            int index = getChildIndex(obj);
            if (index >= 0) slot.push_back(removeChildAt(index));
        }
    }
    current_ = n;
    FrameContent incoming = std::move(frames_[static_cast<size_t>(n - 1)]);
    frames_[static_cast<size_t>(n - 1)].clear();
    int at = 0;
    for (auto& obj : incoming) {
        if (!obj) continue;
        DisplayObject* raw = obj.get();
        insertChild(std::move(obj), at++);
        shownTimeline_.push_back(raw);
    }
}

void Clip::addFrame(FrameContent content) {
    std::erase_if(content, [](const auto& obj) { return obj == nullptr; });
    frames_.push_back(std::move(content));
    if (current_ == 0) gotoFrame(1);
}

void Clip::childRemoved(DisplayObject* child) {
    // A timeline child taken out by code belongs to whoever took it; the frame forgets it.
    std::erase(shownTimeline_, child);
}

}  // namespace wh
