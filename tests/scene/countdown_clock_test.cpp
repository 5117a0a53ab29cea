// The countdown clock of the level and the quiz on a scripted timer: what it shows, standing
// still while stopped, the quiz's bonus, and how many frames the count-up of the time left takes.

#include "scene/countdown_clock.h"

#include <gtest/gtest.h>

#include "runtime/device/clock.h"

namespace wh {
namespace {

TEST(CountdownClock, CountsDownOnlyWhileRunningAndGainsTimeEitherWay) {
    ScriptedTimer timer;
    timer.advance(5000);  // the timer's reading is not the clock's start
    CountdownClock clock(&timer);
    clock.reset(1000);
    EXPECT_EQ(clock.ticker_current, 1000);
    clock.start();
    timer.advance(399);
    clock.read();
    EXPECT_EQ(clock.ticker_current, 961);  // whole hundredths played, the fraction cut off
    clock.gain(10000);  // 399 ms played, less 10 s: -9601 ms, -960 whole hundredths
    clock.read();
    EXPECT_EQ(clock.ticker_current, 1960);
    clock.stop();
    timer.advance(60000);  // in the background
    clock.read();
    EXPECT_EQ(clock.ticker_current, 1960);
    clock.gain(10000);  // a bonus while standing counts too
    clock.start();
    timer.advance(1);
    clock.read();
    EXPECT_EQ(clock.ticker_current, 2960);
    // Starting or stopping twice changes nothing.
    clock.start();
    clock.stop();
    clock.stop();
    timer.advance(5000);
    clock.read();
    EXPECT_EQ(clock.ticker_current, 2960);
}

struct CountUpCase {
    int left;
    int frames;
};

class CountUp : public ::testing::TestWithParam<CountUpCase> {};

TEST_P(CountUp, MovesTheLargestOf1000_100_10_1EachFrame) {
    CountdownClock clock(nullptr);
    clock.reset(GetParam().left);
    clock.beginCountUp();
    int frames = 0;
    while (clock.countUpStep()) ++frames;
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_EQ(clock.ticker_time, 0);
    EXPECT_EQ(clock.ticker_score, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(TimesLeft, CountUp,
                         ::testing::Values(CountUpCase{0, 0}, CountUpCase{1, 1},
                                           CountUpCase{345, 12}, CountUpCase{1234, 10},
                                           CountUpCase{5987, 29}));

}  // namespace
}  // namespace wh
