/*
 * Advances a fractional due time from the previous due time, not from the moment of asking, so
 * late polls add no drift.
 */
#include "runtime/host/tick_pacer.h"

#include <cmath>

namespace wh {

void TickPacer::follow(double framesPerSecond) {
    if (framesPerSecond == rate_) return;
    rate_ = framesPerSecond;
    // With the last tick at 1000, going from 20 to 50 a second moves the next from 1050 to 1020.
    if (started_) nextAt_ = lastAt_ + 1000.0 / rate_;
}

bool TickPacer::takeTick(int64_t nowMs, double framesPerSecond) {
    if (!(framesPerSecond > 0)) return false;
    const double now = static_cast<double>(nowMs);
    if (!started_) {
        started_ = true;
        rate_ = framesPerSecond;
        nextAt_ = now;
    }
    follow(framesPerSecond);
    if (now < nextAt_) return false;
    const double interval = 1000.0 / rate_;
    if (now - nextAt_ > 4 * interval) nextAt_ = now;  // stalled: drop the missed ticks
    lastAt_ = nextAt_;
    nextAt_ += interval;
    ++ticks_;
    return true;
}

int64_t TickPacer::msUntilNext(int64_t nowMs, double framesPerSecond) {
    if (!started_) return 0;
    if (framesPerSecond > 0) follow(framesPerSecond);
    const double wait = nextAt_ - static_cast<double>(nowMs);
    // Rounded up, as a wait of 16.67 cut to 16 would end before the tick is due.
    return wait <= 0 ? 0 : static_cast<int64_t>(std::ceil(wait));
}

}  // namespace wh
