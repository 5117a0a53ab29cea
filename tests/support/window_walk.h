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
#include "tests/support/home_game.h"

namespace wh::test {

class WindowWalk : public ShellDriver {
  public:
    WindowWalk(Shell& shell, SdlHost& host, std::filesystem::path folder)
        : ShellDriver(shell), host_(host), folder_(std::move(folder)) {}

    int pictures = 0;

  protected:
    // Writes what the window shows as `name`.png in the folder.
    void capture(const std::string& name) {
        host_.present();
        BitmapData pixels(host_.windowSize().width, host_.windowSize().height, false);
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

    SdlHost& host_;
    std::filesystem::path folder_;
};

}  // namespace wh::test
