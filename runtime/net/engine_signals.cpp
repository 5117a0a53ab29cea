#include "runtime/net/engine_signals.h"

#include <unistd.h>

#include <vector>

namespace wh {

namespace {

// The signals whose default is to end the process, that nothing else of the game handles
// (SIGTERM and SIGINT end it through its loop; SIGPIPE is the network's).
std::vector<int> terminatingSignals() {
    std::vector<int> out = {SIGHUP,  SIGUSR1, SIGUSR2, SIGALRM,  SIGVTALRM,
                            SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) out.push_back(s);
    return out;
}

struct sigaction gEngine[NSIG] = {};  // the engine's handler of each guarded signal

void onGuardedSignal(int signal, siginfo_t* info, void* context) {
    const struct sigaction& engine = gEngine[signal];
    // Sent by a thread of this process (pthread_kill): the engine's own.
    if (info && info->si_code == SI_TKILL && info->si_pid == ::getpid()) {
        if (engine.sa_flags & SA_SIGINFO)
            engine.sa_sigaction(signal, info, context);
        else if (engine.sa_handler != SIG_IGN && engine.sa_handler != SIG_DFL)
            engine.sa_handler(signal);
        return;
    }
    // From outside: the signal's own default result, once this handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

bool sameHandler(const struct sigaction& a, const struct sigaction& b) {
    return (a.sa_flags & SA_SIGINFO) == (b.sa_flags & SA_SIGINFO) &&
           ((a.sa_flags & SA_SIGINFO) ? a.sa_sigaction == b.sa_sigaction
                                      : a.sa_handler == b.sa_handler);
}

}  // namespace

EngineSignals::EngineSignals() {
    for (int s : terminatingSignals()) ::sigaction(s, nullptr, &before_[s]);
}

void EngineSignals::guardWhatTheEngineTook() {
    for (int s : terminatingSignals()) {
        struct sigaction now {};
        ::sigaction(s, nullptr, &now);
        const bool handled =
            (now.sa_flags & SA_SIGINFO) || (now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN);
        if (!handled || sameHandler(now, before_[s])) continue;
        gEngine[s] = now;
        struct sigaction guard = now;
        guard.sa_flags |= SA_SIGINFO;
        guard.sa_sigaction = onGuardedSignal;
        ::sigaction(s, &guard, nullptr);
    }
}

}  // namespace wh
