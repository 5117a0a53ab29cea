#pragma once
// The benchmarks' random source: a fixed linear congruential sequence, so every run of a
// benchmark wanders the same way.

#include <cstdint>

#include "runtime/device/device.h"

namespace wh::bench {

class CountingRandom : public Random {
  public:
    double next() override {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }

  private:
    uint32_t state_ = 7;
};

}  // namespace wh::bench
