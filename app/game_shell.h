#pragma once
// The shell put together for a real run: its own package "shell" (the music `Music`, the reset
// dialog `AlertBox` and the status line `output` of its stage), the package screen loader over the
// ressources folder, and the Shell itself. The lead's main() makes one and hands shell() to a host,
// or calls runShell.

#include <filesystem>
#include <memory>
#include <string>

#include "game/screen_registry.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/package.h"
#include "shell/alert_box.h"
#include "shell/package_screen_loader.h"
#include "shell/shell.h"

namespace wh {

class SdlHost;
class StopSignals;

struct ShellSetup {
    std::filesystem::path ressourcesRoot;     // the folder holding "shell", "intro", "home", ...
    const ClassRegistry* classes = nullptr;   // actor classes of the screen packages (required)
    const ScreenRegistry* screens = nullptr;  // screen classes by manifest name (required)
    WebLayer* web = nullptr;                  // nullptr: no web views
    // nullptr: the shell package's own dialog `AlertBox`, answering the shell's reset_game and
    // cancel_reset.
    ResetDialog* resetDialog = nullptr;
    // When set, SIGTERM and SIGINT go to the host's loop once the shell's start-up has run, and
    // end the game at once before and after it (see runtime/device/stop_signals.h).
    StopSignals* stopSignals = nullptr;
};

class GameShell {
  public:
    // Loads the shell's package with `audio`. On failure returns nullptr and sets `error` to a
    // message naming the faults. Everything in `setup` must outlive the result.
    static std::unique_ptr<GameShell> create(const ShellSetup& setup, AudioOutput& audio,
                                             std::string& error);
    ~GameShell();

    Shell& shell() { return *shell_; }

  private:
    GameShell() = default;
    ClassRegistry noClasses_;
    std::unique_ptr<Package> package_;
    std::unique_ptr<PackageScreenLoader> loader_;
    std::unique_ptr<AlertBox> alertBox_;
    std::unique_ptr<Shell> shell_;
};

// Runs the game in the window host until it exits. Returns the process exit code: 0 after a
// normal exit, 1 when the shell's, the intro's or the home package could not be loaded (the
// reason is written to the trace, stderr).
int runShell(SdlHost& host, const ShellSetup& setup);

}  // namespace wh
