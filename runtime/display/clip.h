#pragma once
// A container with a timeline. Each frame owns its own children; only the shown frame's children
// are in the tree. Children added by code stay whatever frame is shown, above the frame's own.

#include <memory>
#include <vector>

#include "runtime/display/container.h"

namespace wh {

class Clip : public Container {
  public:
    using FrameContent = std::vector<std::unique_ptr<DisplayObject>>;

    int totalFrames() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }  // 1-based; 0 for a clip without frames
    // Shows frame n (1-based, clamped to 1..totalFrames()).
    void gotoFrame(int n);
    // Appends a frame; the first frame appended is shown at once.
    void addFrame(FrameContent content);

  protected:
    void childRemoved(DisplayObject* child) override;

  private:
    std::vector<FrameContent> frames_;  // the shown frame's slot is empty while shown
    std::vector<DisplayObject*> shownTimeline_;
    int current_ = 0;
};

}  // namespace wh
