#pragma once
// The shell as a host application that does one more thing of its own after each of the shell's
// frames: the window bot, and tests that walk the game in a host.

#include "runtime/host/application.h"
#include "shell/shell.h"

namespace wh {

// Runs the shell; after each of its frames, step().
class ShellDriver : public Application {
  public:
    explicit ShellDriver(Shell& shell) : shell_(shell) {}

    void start(Runtime& runtime) override {
        runtime_ = &runtime;
        shell_.start(runtime);
    }
    void activate() override { shell_.activate(); }
    void deactivate() override { shell_.deactivate(); }
    void frame() override {
        shell_.frame();
        step();
    }

  protected:
    virtual void step() = 0;

    Shell& shell_;
    Runtime* runtime_ = nullptr;
};

}  // namespace wh
