#pragma once
// The window's picture drawn by the CPU: the frame scaled into its letterbox, edges kept sharp
// (a whole multiple repeats each pixel; shrunk, it is linear), black bars around it. Any part of
// the window can be redrawn on its own and comes out exactly as in a whole redraw, so a frame
// that changed in one corner costs only that corner.
// The headless tests draw with it what the window must show.

#include <cstdint>
#include <vector>

#include "runtime/display/bitmap_data.h"
#include "runtime/window/window_fit.h"

namespace wh {

// Pixels of 32 bits laid out as the frame's (0xAARRGGBB words), `stride` bytes a row.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int stride = 0;
};

class WindowPainter {
  public:
    // Draws `area` of the window (window pixels, clipped to the window) for `frame` shown as
    // `box` says; `frame` must have the letterbox's frame size.
    void paint(const BitmapData& frame, const Letterbox& box, PixelRect area, PixelTarget target);
    void paintAll(const BitmapData& frame, const Letterbox& box, PixelTarget target) {
        paint(frame, box, {0, 0, box.window().width, box.window().height}, target);
    }

  private:
    struct Tap {  // where a window pixel samples the frame along one axis
        int first;
        int second;
        uint32_t weight;  // of `second`, 0..256
    };
    void prepare(const Letterbox& box);
    void scaleRow(const uint32_t* row, int from, int to, uint32_t* out);
    void paintPicture(const BitmapData& frame, PixelRect area, PixelTarget target);

    Letterbox box_;
    bool prepared_ = false;
    std::vector<Tap> across_, down_;
    std::vector<uint32_t> upper_, lower_;   // frame rows scaled across, for the rows in hand
    std::vector<uint32_t> left_, right_;    // a frame row's pixels at each tap, while scaling it
    std::vector<uint16_t> channelWeights_;  // the across taps' weights, one per channel
};

// The window pixels that change when the frame pixels of `changed` do (empty for an empty one).
PixelRect windowAreaOf(const Letterbox& box, PixelRect changed);

// Remembers the frame last shown, to tell what the next one changes. It keeps no copy of the
// frame, only a checksum of each run of kRun pixels in every row: a run whose checksum is the
// same counts as unchanged. A change of one 64-bit word of a run always changes its checksum;
// changes of several words leave it the same only by chance (about once in 2^64).
class ChangeTracker {
  public:
    static constexpr int kRun = 16;
    // A rectangle holding every pixel of `frame` that differs from the frame last given (all of
    // it the first time and after forget()): its rows are those that changed, its columns those
    // of the runs that changed. Empty when nothing changed.
    PixelRect update(const BitmapData& frame);
    // The next frame counts as wholly changed (the window lost or resized its picture).
    void forget() { whole_ = true; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint64_t> sums_;  // row by row, run by run
    bool whole_ = true;
};

// The whole window picture of `frame` in a window of `window` size.
BitmapData windowPicture(const BitmapData& frame, FrameSize window);

}  // namespace wh
