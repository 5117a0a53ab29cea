#pragma once
// A walk through the real game in the window host, for pictures as a player sees them: the shell
// runs each frame as in the game, then the walk takes its own step (a tap, a wait, a picture).
// Pictures are read back from the window as last presented and written as PNG files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/host/sdl_host.h"
#include "runtime/input/input.h"
#include "runtime/render/png.h"
#include "shell/shell.h"

namespace wh::test {

class WindowWalk : public Application {
  public:
    WindowWalk(Shell& shell, SdlHost& host, std::filesystem::path folder)
        : shell_(shell), host_(host), folder_(std::move(folder)) {}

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

    int pictures = 0;

  protected:
    // The walk's own part of a frame, after the shell's.
    virtual void step() = 0;

    // Writes what the window shows as `name`.png in the folder.
    void capture(const std::string& name) {
        host_.present();
        BitmapData pixels(host_.core().frame().width(), host_.core().frame().height(), false);
        std::string error;
        if (!host_.readWindow(pixels, error) ||
            !writePng(pixels, folder_ / (name + ".png"), error)) {
            ADD_FAILURE() << name << ": " << error;
        }
        ++pictures;
    }
    // A mouse press and release where the object shows.
    void press(const DisplayObject& object) {
        const Point p = object.localToGlobal({0, 0});
        runtime_->input.dispatchMouse(MouseKind::Down, p.x, p.y);
        runtime_->input.dispatchMouse(MouseKind::Up, p.x, p.y);
    }

    Shell& shell_;
    SdlHost& host_;
    std::filesystem::path folder_;
    Runtime* runtime_ = nullptr;
};

}  // namespace wh::test
