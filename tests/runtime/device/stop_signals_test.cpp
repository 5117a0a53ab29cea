// SIGTERM and SIGINT end the game at every moment: at once outside the host's loop (a start-up
// stuck anywhere included), through the host's own handling while the loop runs.

#include "runtime/device/stop_signals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/child_process.h"

namespace wh {
namespace {

volatile sig_atomic_t hostHeard = 0;
void hostHandler(int) {
    hostHeard = 1;
}

// The host's handling: a quit request the loop reads later.
void installHostHandler(int sig) {
    struct sigaction host {};
    host.sa_handler = hostHandler;
    sigemptyset(&host.sa_mask);
    ::sigaction(sig, &host, nullptr);
}

TEST(StopSignals, EndAStuckStartUpAtOnceAndReachTheHostOnlyWhileItsLoopRuns) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // A start-up stuck for ever (as one reading a pipe nobody writes to would be).
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t stuck = test::startChild([&] {
            installHostHandler(sig);
            StopSignals signals;
            ::write(ready[1], "r", 1);
            while (true) ::pause();
            return 0;
        });
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::kill(stuck, sig);
        const test::ChildEnd end = test::waitForChild(stuck, std::chrono::seconds(5));
        EXPECT_TRUE(end.finished) << "the signal was swallowed";
        EXPECT_EQ(end.signal, sig);
        ::close(ready[0]);
        ::close(ready[1]);

        // While the loop runs the host hears it and the process goes on; after the loop the
        // signal ends it again.
        const test::ChildEnd looped = test::runInChild([&] {
            installHostHandler(sig);
            StopSignals signals;
            signals.loopRunning(true);
            ::raise(sig);
            if (!hostHeard) return 1;
            signals.loopRunning(false);
            ::raise(sig);
            return 2;  // not reached
        });
        EXPECT_TRUE(looped.finished);
        EXPECT_EQ(looped.signal, sig);
    }
}

TEST(StopSignals, ASignalTheGameWasStartedIgnoringStaysIgnored) {
    const test::ChildEnd end = test::runInChild([] {
        ::signal(SIGINT, SIG_IGN);
        StopSignals signals;
        ::raise(SIGINT);
        signals.loopRunning(true);
        ::raise(SIGINT);
        return 0;
    });
    EXPECT_TRUE(end.finished);
    EXPECT_EQ(end.exitCode, 0);
}

}  // namespace
}  // namespace wh
