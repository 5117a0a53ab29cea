#include <gtest/gtest.h>

#include "runtime/host/headless_host.h"
#include "runtime/host/tick_pacer.h"

namespace wh {
namespace {

// Polls the pacer every millisecond for `ms` milliseconds starting at `from`.
int ticksIn(TickPacer& pacer, int64_t from, int64_t ms, double fps) {
    int n = 0;
    for (int64_t t = from; t < from + ms; ++t)
        while (pacer.takeTick(t, fps)) ++n;
    return n;
}

TEST(TickPacer, ThirtyTwoTicksASecondActiveOneEveryFiveSecondsInTheBackground) {
    TickPacer pacer;
    EXPECT_EQ(ticksIn(pacer, 0, 1000, 32), 32);
    EXPECT_EQ(ticksIn(pacer, 1000, 3000, 32), 96);
    // Background: the next tick comes five seconds after the last one.
    EXPECT_EQ(ticksIn(pacer, 4000, 20000, 0.2), 4);
    // Back to the foreground: ticks at once and then 32 a second again.
    EXPECT_EQ(ticksIn(pacer, 24000, 1000, 32), 32);
}

TEST(TickPacer, PollingRateDoesNotChangeTheTickRate) {
    TickPacer pacer;
    int n = 0;
    for (int64_t t = 0; t < 10000; t += 7)  // a display polling every 7 ms
        while (pacer.takeTick(t, 32)) ++n;
    EXPECT_EQ(n, 320);
}

TEST(TickPacer, AStallDropsTheMissedTicks) {
    TickPacer pacer;
    EXPECT_EQ(ticksIn(pacer, 0, 100, 32), 4);
    // Nothing polled for two seconds: one tick, not a burst of 64.
    EXPECT_EQ(ticksIn(pacer, 2100, 1, 32), 1);
    EXPECT_EQ(pacer.msUntilNext(2100, 32), 32);
}

// Switches to 0.2 frames per second when deactivated, as the game does.
class RateApp : public Application {
  public:
    void start(Runtime& rt) override { runtime = &rt; }
    void frame() override { frameTimes.push_back(runtime->timer.milliseconds()); }
    void activate() override {
        calls.push_back("activate");
        runtime->lifecycle.setFrameRate(32);
    }
    void deactivate() override {
        calls.push_back("deactivate");
        runtime->lifecycle.setFrameRate(0.2);
    }
    Runtime* runtime = nullptr;
    std::vector<int64_t> frameTimes;
    std::vector<std::string> calls;
};

TEST(HeadlessHost, PacesTicksByTheScriptedClock) {
    HeadlessHost host;
    RateApp app;
    host.start(app);
    host.activate();
    EXPECT_EQ(host.advanceTime(1000), 32);
    host.deactivate();
    EXPECT_EQ(host.advanceTime(10000), 2);
    EXPECT_EQ(app.frameTimes[32], 5969);  // 5 s after the last active tick at 968.75 ms
    host.activate();
    EXPECT_EQ(host.advanceTime(1000), 32);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"activate", "deactivate", "activate"}));
}

TEST(HeadlessHost, StepMovesTheClockOneTickAtATime) {
    HeadlessHost host;
    RateApp app;
    host.start(app);
    host.runFrames(33);
    EXPECT_EQ(host.ticks(), 33);
    EXPECT_EQ(app.frameTimes.front(), 0);
    EXPECT_EQ(app.frameTimes.back(), 1000);
    host.runtime().lifecycle.setFrameRate(0.2);
    host.step();
    EXPECT_EQ(app.frameTimes.back(), 6000);
}

TEST(HeadlessHost, ActivationReachesTheGameOncePerChange) {
    HeadlessHost host;
    RateApp app;
    host.activate();  // before start: there is no game to tell
    host.start(app);
    host.activate();
    host.activate();
    host.deactivate();
    host.deactivate();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"activate", "deactivate"}));
}

}  // namespace
}  // namespace wh
