#pragma once
// How the device frame is shown in a desktop window: the size the window opens at, and where the
// frame is drawn in a window of any size: scaled by one factor to fit, its aspect kept, centred,
// with black bars on the sides that are left over. Window positions map back to frame positions
// by the exact inverse of that drawing, so a press lands where the player sees it.

#include "runtime/display/geometry.h"
#include "runtime/window/stage_geometry.h"

namespace wh {

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Whether the point lies on one of the rectangle's pixels (right and bottom edges excluded).
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool operator==(const PixelRect&) const = default;
};

// Room a window needs around its content on the desktop (title bar, borders, a margin).
inline constexpr int kWindowRoomX = 32;
inline constexpr int kWindowRoomY = 64;

// The size of a window showing `frame` when it opens on a desktop whose usable area is `desktop`:
// the largest whole multiple of the frame that fits with room for the window's decorations; a
// frame too large for that is scaled down to fit, its aspect kept. At least 1 by 1.
FrameSize openingWindowSize(FrameSize frame, FrameSize desktop);

// The game's screen in a window of `window` size, when the screen is its window: the largest
// whole multiple of the design stage that fits, at least the stage itself and at most the
// largest screen the game draws.
FrameSize screenInWindow(FrameSize window);

// The game's screen on a desktop whose usable area is `desktop`: the screen in the largest window
// that fits with room for the window's decorations.
FrameSize windowScreen(FrameSize desktop);

// The smallest window: the design stage at its own size.
inline constexpr FrameSize kSmallestWindow{kStageWidth, kStageHeight};

class Letterbox {
  public:
    // The frame shown in a window of its own size.
    Letterbox() = default;
    Letterbox(FrameSize frame, FrameSize window);

    FrameSize frame() const { return frame_; }
    FrameSize window() const { return window_; }
    // The window pixels the frame covers; the rest of the window is black.
    const PixelRect& picture() const { return picture_; }
    // Window pixels per frame pixel across and down (equal but for rounding of the picture size).
    double scaleX() const { return static_cast<double>(picture_.width) / frame_.width; }
    double scaleY() const { return static_cast<double>(picture_.height) / frame_.height; }

    // Defined everywhere, also outside the picture and the window (a drag may leave both).
    Point windowToFrame(double wx, double wy) const;
    Point frameToWindow(double fx, double fy) const;
    Rect frameToWindow(const Rect& r) const;
    bool inPicture(double wx, double wy) const { return picture_.contains(wx, wy); }

    bool operator==(const Letterbox&) const = default;

  private:
    FrameSize frame_;
    FrameSize window_;
    PixelRect picture_{0, 0, kStageWidth, kStageHeight};
};

}  // namespace wh
