/*
 * Fits one pixel rectangle inside another. The window and screen sizes prefer a whole multiple
 * found by integer division, and openingWindowSize turns to a fractional scale only when not even
 * one copy fits. Letterbox fixes its picture rectangle in the constructor, and both mapping
 * directions read it.
 */
#include "runtime/window/window_fit.h"

#include <algorithm>
#include <cmath>

#include "runtime/device/device.h"

namespace wh {

namespace {

int roundedPixels(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

FrameSize atLeastOne(FrameSize s) {
    return {std::max(1, s.width), std::max(1, s.height)};
}

}  // namespace

FrameSize openingWindowSize(FrameSize frame, FrameSize desktop) {
    frame = atLeastOne(frame);
    const int roomW = std::max(1, desktop.width - kWindowRoomX);
    const int roomH = std::max(1, desktop.height - kWindowRoomY);
    // A 480 by 320 frame on a 1920 by 1040 desktop has room for 1888 by 976, so min(3, 3) opens it
    // at 1440 by 960.
    const int whole = std::min(roomW / frame.width, roomH / frame.height);
    if (whole >= 1) return {frame.width * whole, frame.height * whole};
    const double f = std::min(static_cast<double>(roomW) / frame.width,
                              static_cast<double>(roomH) / frame.height);
    return atLeastOne({std::min(roomW, roundedPixels(frame.width * f)),
                       std::min(roomH, roundedPixels(frame.height * f))});
}

FrameSize screenInWindow(FrameSize window) {
    const int largest = kLargestScreenHeight / kStageHeight;
    // The lower limit of 1 also absorbs the negative sizes windowScreen passes for a desktop
    // smaller than the window room.
    const int whole =
        std::clamp(std::min(window.width / kStageWidth, window.height / kStageHeight), 1, largest);
    return {kStageWidth * whole, kStageHeight * whole};
}

FrameSize windowScreen(FrameSize desktop) {
    return screenInWindow({desktop.width - kWindowRoomX, desktop.height - kWindowRoomY});
}

Letterbox::Letterbox(FrameSize frame, FrameSize window)
    : frame_(atLeastOne(frame)), window_(atLeastOne(window)) {
    const double f = std::min(static_cast<double>(window_.width) / frame_.width,
                              static_cast<double>(window_.height) / frame_.height);
    picture_.width = std::clamp(roundedPixels(frame_.width * f), 1, window_.width);
    picture_.height = std::clamp(roundedPixels(frame_.height * f), 1, window_.height);
    // A 480 by 320 frame in a 1000 by 600 window scales by 1.875 to 900 by 600, so x is 50; an odd
    // leftover pixel goes to the right or bottom.
    picture_.x = (window_.width - picture_.width) / 2;
    picture_.y = (window_.height - picture_.height) / 2;
}

Point Letterbox::windowToFrame(double wx, double wy) const {
    return {(wx - picture_.x) / scaleX(), (wy - picture_.y) / scaleY()};
}

Point Letterbox::frameToWindow(double fx, double fy) const {
    return {picture_.x + fx * scaleX(), picture_.y + fy * scaleY()};
}

Rect Letterbox::frameToWindow(const Rect& r) const {
    const Point p = frameToWindow(r.x, r.y);
    return {p.x, p.y, r.width * scaleX(), r.height * scaleY()};
}

}  // namespace wh
