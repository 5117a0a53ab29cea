#pragma once
// Fixed-rate ticks from a millisecond clock, independent of how often the host looks: the host
// asks at any moment whether a tick is due. A rate change takes effect from the last tick (the
// next tick comes one new interval after it). After a stall of more than four intervals the
// missed ticks are dropped rather than run in a burst.

#include <cstdint>

namespace wh {

class TickPacer {
  public:
    // Takes the tick due at `nowMs` for `framesPerSecond`, if one is; the first tick is due at
    // once.
    bool takeTick(int64_t nowMs, double framesPerSecond);
    // Whole milliseconds from `nowMs` until the next tick is due (0 when one is due now).
    int64_t msUntilNext(int64_t nowMs, double framesPerSecond);
    int64_t ticks() const { return ticks_; }

  private:
    void follow(double framesPerSecond);

    double rate_ = 0;
    double nextAt_ = 0;
    double lastAt_ = 0;
    int64_t ticks_ = 0;
    bool started_ = false;
};

}  // namespace wh
