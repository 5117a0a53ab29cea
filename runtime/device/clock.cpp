/*
 * Implements the clock-based timer, the seeded random source and the scripted one, whose queued
 * values are used up from the front before the fallback takes over.
 */
#include "runtime/device/clock.h"

#include <stdexcept>
#include <string>

namespace wh {

int64_t SteadyTimer::milliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

SystemRandom::SystemRandom() : engine_(std::random_device{}()) {}

// The shift keeps the top 53 of 64 bits, which a double holds exactly, so nothing rounds up to 1.
double SystemRandom::next() {
    // 53 random bits over 2^53: uniform in [0, 1), never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

namespace {
void checkUnit(double value) {
    // The negated test also catches NaN, which fails both comparisons.
    if (!(value >= 0.0 && value < 1.0))
        throw std::invalid_argument("scripted random value " + std::to_string(value) +
                                    " is outside [0, 1)");
}
}  // namespace

ScriptedRandom::ScriptedRandom(const std::vector<double>& values, double fallback) {
    for (double v : values) feed(v);
    setFallback(fallback);
}

void ScriptedRandom::feed(std::initializer_list<double> values) {
    for (double v : values) feed(v);
}

void ScriptedRandom::feed(double value) {
    checkUnit(value);
    values_.push_back(value);
}

void ScriptedRandom::setFallback(double value) {
    checkUnit(value);
    fallback_ = value;
}

// Draws served by the fallback count too, and queued values come out without another range check.
double ScriptedRandom::next() {
    ++draws_;
    if (values_.empty()) return fallback_;
    double v = values_.front();
    values_.pop_front();
    return v;
}

}  // namespace wh
