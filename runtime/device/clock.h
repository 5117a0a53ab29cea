#pragma once
// Timers and random sources: the real ones players use and scripted ones tests drive.

#include <chrono>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <vector>

#include "runtime/device/device.h"

namespace wh {

// Milliseconds of a steady clock since construction.
class SteadyTimer : public Timer {
  public:
    SteadyTimer() : start_(std::chrono::steady_clock::now()) {}
    int64_t milliseconds() const override;

  private:
    std::chrono::steady_clock::time_point start_;
};

// A timer that moves only when told to.
class ScriptedTimer : public Timer {
  public:
    int64_t milliseconds() const override { return now_; }
    // Moves forward by `ms` (negative amounts are ignored: time never goes backwards).
    void advance(int64_t ms) {
        if (ms > 0) now_ += ms;
    }
    // Sets the time; a time earlier than now is ignored.
    void set(int64_t ms) {
        if (ms > now_) now_ = ms;
    }

  private:
    int64_t now_ = 0;
};

// Uniform numbers in [0, 1) from a Mersenne twister seeded by the system.
class SystemRandom : public Random {
  public:
    SystemRandom();
    explicit SystemRandom(uint64_t seed) : engine_(seed) {}
    double next() override;

  private:
    std::mt19937_64 engine_;
};

// Hands out the values a test fed it, in order; once they run out, `fallback` (0 unless set).
class ScriptedRandom : public Random {
  public:
    ScriptedRandom() = default;
    // `ScriptedRandom r({0.1, 0.2}, 0.5)` hands out 0.1, 0.2, then 0.5 for ever.
    explicit ScriptedRandom(const std::vector<double>& values, double fallback = 0);
    // Values must lie in [0, 1); anything else throws std::invalid_argument.
    void feed(std::initializer_list<double> values);
    void feed(double value);
    // Takes any value, even outside [0, 1): for checks that code copes with a source that breaks
    // its range (a draw of exactly 1).
    void feedUnchecked(double value) { values_.push_back(value); }
    void setFallback(double value);
    double next() override;
    size_t remaining() const { return values_.size(); }
    // How many numbers were handed out so far.
    int draws() const { return draws_; }

  private:
    std::deque<double> values_;
    double fallback_ = 0;
    int draws_ = 0;
};

}  // namespace wh
