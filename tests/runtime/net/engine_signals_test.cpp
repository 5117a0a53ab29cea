// The signals the web engine takes for its own threads: what the process's own threads send
// still reaches the engine's handler, what comes from outside ends the process by that signal
// (the engine's handler took it for its own and crashed), and signals the engine did not take
// are left as they were.

#include "runtime/net/engine_signals.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include "tests/support/child_process.h"

namespace wh {
namespace {

volatile sig_atomic_t gEngineSaw = 0;
volatile sig_atomic_t gGameSaw = 0;

void engineHandler(int, siginfo_t*, void*) {
    gEngineSaw = gEngineSaw + 1;
}
void gameHandler(int) {
    gGameSaw = gGameSaw + 1;
}

constexpr int kEngineMissedItsOwn = 10;
constexpr int kGameHandlerLost = 11;

// In a child: the game's own SIGHUP handler, then an engine that takes SIGUSR1 and SIGHUP;
// tells `ready` once guarded and waits for a signal from outside.
int guardedChild(int ready) {
    ::signal(SIGHUP, gameHandler);
    EngineSignals signals;
    struct sigaction engine {};
    engine.sa_sigaction = engineHandler;
    engine.sa_flags = SA_SIGINFO;
    sigemptyset(&engine.sa_mask);
    ::sigaction(SIGUSR1, &engine, nullptr);
    signals.guardWhatTheEngineTook();

    ::pthread_kill(::pthread_self(), SIGUSR1);  // the engine's own use
    if (gEngineSaw != 1) return kEngineMissedItsOwn;
    ::raise(SIGHUP);
    if (gGameSaw != 1) return kGameHandlerLost;
    if (::write(ready, "r", 1) != 1) return 1;
    while (true) ::pause();
}

TEST(EngineSignals, OwnThreadsReachTheEngineAndOutsideSignalsTheirDefault) {
    for (int outside : {SIGUSR1, SIGUSR2}) {
        SCOPED_TRACE(outside == SIGUSR1 ? "SIGUSR1, taken by the engine" : "SIGUSR2, not taken");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = test::startChild([&] { return guardedChild(ready[1]); });
        ASSERT_GT(child, 0);
        char c = 0;
        const bool guarded = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
        if (guarded) ::kill(child, outside);
        const test::ChildEnd end = test::waitForChild(child, std::chrono::seconds(5));
        ASSERT_TRUE(end.finished) << "the signal from outside was swallowed";
        EXPECT_TRUE(guarded) << "exit " << end.exitCode;
        EXPECT_EQ(end.signal, outside);
    }
}

}  // namespace
}  // namespace wh
