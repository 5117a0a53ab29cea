#pragma once
// The countdown clock of the level and the quiz, in hundredths of a second: the limit
// (`ticker_ceil`), the time left (`ticker_current`), the last ten seconds' ticking (`_isTicking`),
// and at the end the count-up of the time left (`ticker_time`) into the score (`ticker_score`).
// While it runs, `timer` holds the millisecond reading it started from; while it stands, the
// milliseconds played. Its four digit strips show it (`Clock_Set`).

#include <cstdint>
#include <vector>

#include "actors/actor.h"

namespace wh {

class Timer;

class CountdownClock {
  public:
    // `timer` may be null (the clock then stands at 0 ms).
    explicit CountdownClock(Timer* source) : timer_(source) {}

    // The strips that show the clock, most significant first.
    void setDigits(std::vector<Actor*> digits) { digits_ = std::move(digits); }
    // Clears the ticking and the count-up (the level's first frame).
    void clear();
    // A fresh attempt of `limit` hundredths: nothing played yet, stopped, shown.
    void reset(int limit);
    // Start and stop toggle `timer` between a start reading and the time played, once each.
    void start();
    void stop();
    bool running() const { return running_; }
    // Adds `ms` milliseconds to the time left, running or standing (the quiz's bonus).
    void gain(int64_t ms);
    // Reads the time left into `ticker_current` (it may fall below 0) and shows it, never
    // below 0.
    void read();
    // The count-up starts from the time left at the win.
    void beginCountUp();
    // One count-up frame: the largest of 1000, 100, 10, 1 not above the time still to count
    // moves into the score, and the clock shows what is left. False when nothing was left.
    bool countUpStep();
    void Clock_Set(int n);

    int ticker_ceil = 0;
    int ticker_current = 0;
    int ticker_time = 0;
    int ticker_score = 0;
    int64_t timer = 0;
    bool _isTicking = false;

  private:
    int64_t now() const;

    Timer* timer_;
    bool running_ = false;
    std::vector<Actor*> digits_;
};

}  // namespace wh
