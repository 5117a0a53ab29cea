/*
 * Assembles a runnable shell from its package and services, and runs it in the host's loop. The
 * package is loaded first, because the default dialog, the music and the status line come out of
 * its library. The shell is built next, and the dialog's answers are tied back to it last. Around
 * the run, the stop signals are told when the loop starts and ends, and the outcome becomes the
 * exit code.
 */
#include "app/game_shell.h"

#include <utility>
#include <vector>

#include "runtime/device/stop_signals.h"
#include "runtime/display/text_field.h"
#include "runtime/host/sdl_host.h"

namespace wh {

namespace {

// The shell as the host runs it, handing the stop signals to the host's loop once the shell's
// start-up has run.
class LoopSignals : public Application {
  public:
    LoopSignals(Shell& shell, StopSignals* signals) : shell_(shell), signals_(signals) {}
    void start(Runtime& runtime) override {
        shell_.start(runtime);
        // Told only after start() returns; the pointer is null when the caller gave no signals.
        if (signals_) signals_->loopRunning(true);
    }
    void frame() override { shell_.frame(); }
    void activate() override { shell_.activate(); }
    void deactivate() override { shell_.deactivate(); }

  private:
    Shell& shell_;
    StopSignals* signals_;
};

}  // namespace

GameShell::~GameShell() {
    shell_.reset();  // the shell, its screen and its dialog go before the packages they came from
    alertBox_.reset();
    loader_.reset();
    // package_ is still null when create() failed before or during the load.
    if (package_) package_->unload();
}

std::unique_ptr<GameShell> GameShell::create(const ShellSetup& setup, AudioOutput& audio,
                                             std::string& error) {
    if (!setup.classes || !setup.screens) {
        error = "the shell needs the class and screen registries";
        return nullptr;
    }
    std::unique_ptr<GameShell> g(new GameShell());
    std::vector<ContentError> errors;
    g->package_ = Package::load(setup.ressourcesRoot, "shell", g->noClasses_, audio, errors);
    if (!g->package_) {
        error = "the shell's package did not load";
        for (const ContentError& e : errors) error += "\n  " + e.text();
        return nullptr;
    }

    ShellServices services;
    g->loader_ = std::make_unique<PackageScreenLoader>(setup.ressourcesRoot, *setup.classes, audio,
                                                       *setup.screens);
    services.loader = g->loader_.get();
    services.web = setup.web;
    services.resetDialog = setup.resetDialog;
    // A dialog from the caller is used as it is: alertBox_ then stays null and no answers are
    // wired below.
    if (!services.resetDialog) {
        g->alertBox_ = std::make_unique<AlertBox>();
        g->alertBox_->setFactory(AlertBox::fromLibrary(g->package_->library()));
        services.resetDialog = g->alertBox_.get();
    }
    Package* package = g->package_.get();
    // Holds a raw pointer to the package, which the destructor keeps until the shell is gone.
    services.music = [package](Runtime&) { return package->library().createSound("Music"); };
    // The status line is the text field `output` of the shell's stage.
    if (auto stage = package->library().createStage(errors)) {
        if (auto* field = dynamic_cast<TextField*>(stage->getChildByName("output"))) {
            std::unique_ptr<DisplayObject> taken = stage->removeChild(field);
            // removeChild() hands over ownership under the base type. Letting go of it here
            // without deleting allows the same object to be owned as a TextField on the next line,
            // and taking it off the stage keeps it alive when the stage is destroyed.
            taken.release();
            services.statusLine.reset(field);
        }
    }
    g->shell_ = std::make_unique<Shell>(std::move(services));
    if (g->alertBox_) {
        // Wired only now because the callbacks need the finished shell. They keep a raw pointer to
        // it.
        Shell* shell = g->shell_.get();
        g->alertBox_->setAnswers([shell] { shell->reset_game(); },
                                 [shell] { shell->cancel_reset(); });
        g->alertBox_->setReport([shell](const std::string& text) { shell->traceLine(text); });
    }
    return g;
}

int runShell(SdlHost& host, const ShellSetup& setup) {
    std::string error;
    Runtime& runtime = host.runtime();
    std::unique_ptr<GameShell> game = GameShell::create(setup, runtime.audio, error);
    if (!game) {
        runtime.trace.line("Woolhaven cannot start: " + error);
        return 1;
    }
    LoopSignals app(game->shell(), setup.stopSignals);
    const int code = host.run(app);
    if (setup.stopSignals) setup.stopSignals->loopRunning(false);
    // The shell's own code wins unless it is 0: shell 2 with loop 3 returns 2, shell 0 with loop 3
    // returns 3.
    return game->shell().exitCode() != 0 ? game->shell().exitCode() : code;
}

}  // namespace wh
