/*
 * Switches two signals between the handlers found at construction and the default action, so the
 * host must install its handlers before this object is made.
 */
#include "runtime/device/stop_signals.h"

namespace wh {

StopSignals::StopSignals() {
    for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], nullptr, &kept_[i]);
    loopRunning(false);
}

StopSignals::~StopSignals() {
    loopRunning(false);
}

void StopSignals::loopRunning(bool running) {
    for (int i = 0; i < 2; ++i) {
        // The sa_handler field is meaningful only without SA_SIGINFO, so the flag is tested first.
        if (!(kept_[i].sa_flags & SA_SIGINFO) && kept_[i].sa_handler == SIG_IGN) continue;
        struct sigaction immediate {};
        immediate.sa_handler = SIG_DFL;
        sigemptyset(&immediate.sa_mask);
        ::sigaction(kSignals[i], running ? &kept_[i] : &immediate, nullptr);
    }
}

}  // namespace wh
