/*
 * Counts down from a limit using a millisecond timer, then pays the remaining time into the score
 * in decimal steps. One field, `timer`, serves both states, so start and stop must alternate,
 * which `running_` ensures.
 */
#include "scene/countdown_clock.h"

#include <algorithm>

#include "actors/digit_row.h"
#include "runtime/device/device.h"

namespace wh {

int64_t CountdownClock::now() const {
    return timer_ ? timer_->milliseconds() : 0;
}

void CountdownClock::clear() {
    _isTicking = false;
    ticker_score = 0;
}

void CountdownClock::reset(int limit) {
    ticker_ceil = limit;
    ticker_current = ticker_ceil;
    timer = 0;
    running_ = false;
    Clock_Set(ticker_current);
}

void CountdownClock::stop() {
    if (!running_) return;
    timer = now() - timer;
    running_ = false;
}

void CountdownClock::start() {
    if (running_) return;
    // The same subtraction converts both ways: started at 5000 with nothing played it holds 5000,
    // stopped at 7000 it holds 2000, and restarted at 9000 it holds 7000.
    timer = now() - timer;
    running_ = true;
}

void CountdownClock::gain(int64_t ms) {
    // A running clock's start moves later; a standing one has played that much less.
    timer += running_ ? ms : -ms;
}

void CountdownClock::read() {
    const int64_t elapsed = (running_ ? now() - timer : timer) / 10;
    ticker_current = ticker_ceil - static_cast<int>(elapsed);
    Clock_Set(std::max(0, ticker_current));
}

void CountdownClock::beginCountUp() {
    ticker_time = std::max(0, ticker_current);
}

bool CountdownClock::countUpStep() {
    if (ticker_time <= 0) return false;
    // A remainder of 2345 takes 2 + 3 + 4 + 5 = 14 steps.
    const int amount = ticker_time >= 1000  ? 1000
                       : ticker_time >= 100 ? 100
                       : ticker_time >= 10  ? 10
                                            : 1;
    ticker_time -= amount;
    ticker_score += amount;
    Clock_Set(ticker_time);
    return true;
}

void CountdownClock::Clock_Set(int n) {
    writeNumber(digits_, n);
}

}  // namespace wh
