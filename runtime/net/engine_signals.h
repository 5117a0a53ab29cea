#pragma once
// The web engine (WebKitGTK's JavaScriptCore) takes a signal for its own threads when it starts
// (SIGUSR1 unless JSC_SIGNAL_FOR_GC names another) and handles it as if only its threads sent
// it: the same signal sent from outside (kill -USR1) crashed the game. Around the engine's
// start, EngineSignals notes which default-terminating signals the engine took; from then on
// each keeps the engine's handler for what the game's own threads send, and one sent from
// outside has its default result (the game ends by that signal, as it would without the engine;
// every save is atomic).

#include <csignal>

namespace wh {

class EngineSignals {
  public:
    // Notes the handlers in place before the engine starts.
    EngineSignals();
    // Guards each default-terminating signal whose handler changed since.
    void guardWhatTheEngineTook();

  private:
    struct sigaction before_[NSIG] = {};
};

}  // namespace wh
