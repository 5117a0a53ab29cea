#pragma once
// How SIGTERM and SIGINT end the game at every moment. The window host's event loop turns them
// into a quit request that it reads on its next pass, and the game then ends through its
// ordinary exit. Before that loop runs (start-up: the save file, the first packages) and after
// it ends, nothing reads such a request, so there the signals end the process at once with
// their default action. That is safe at any point: every save is atomic, a temporary file
// renamed over the old one.

#include <csignal>

namespace wh {

class StopSignals {
  public:
    // From now on SIGTERM and SIGINT end the process at once. The handlers in place (the
    // host's) are kept for loopRunning(true). A signal the process was started ignoring stays
    // ignored.
    StopSignals();
    // Back to ending at once.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // While the host's loop runs the signals go to the handlers kept; otherwise they end the
    // process at once.
    void loopRunning(bool running);

  private:
    static constexpr int kSignals[2] = {SIGTERM, SIGINT};
    struct sigaction kept_[2] = {};
};

}  // namespace wh
