#pragma once
// Timers and random sources: the real ones players use and scripted ones tests drive.

#include <chrono>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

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
    ScriptedRandom(std::initializer_list<double> values) { feed(values); }
    // Values must lie in [0, 1); anything else throws std::invalid_argument.
    void feed(std::initializer_list<double> values);
    void feed(double value);
    void setFallback(double value);
    double next() override;
    size_t remaining() const { return values_.size(); }

  private:
    std::deque<double> values_;
    double fallback_ = 0;
};

}  // namespace wh
