#pragma once
// A game window on the X display with the WebKit views over it, for the test programs that run
// under xvfb-run. The views go before the window, and SDL last.

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/net/webkit_views.h"

namespace wh::test {

inline bool xDisplayPresent() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

class WebKitWindow {
  public:
    WebKitWindow() = default;
    WebKitWindow(const WebKitWindow&) = delete;
    WebKitWindow& operator=(const WebKitWindow&) = delete;
    ~WebKitWindow() {
        views.reset();
        if (window) SDL_DestroyWindow(window);
        if (sdl_) SDL_Quit();
    }

    // An 800 by 480 window at (x, y) of the screen, showing an 800 by 480 frame; false, with
    // `error` set, when it cannot be made.
    bool open(int x, int y, std::string& error) {
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        sdl_ = true;
        window = SDL_CreateWindow("game", x, y, 800, 480, SDL_WINDOW_SHOWN);
        if (!window) {
            error = SDL_GetError();
            return false;
        }
        views = WebKitViews::create(window, {800, 480}, error);
        return views != nullptr;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<WebKitViews> views;

  private:
    bool sdl_ = false;
};

}  // namespace wh::test
