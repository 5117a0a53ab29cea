#pragma once
// What SDL does not tell of a window on X11: whether a window manager runs that puts windows in
// fullscreen when asked, the window being destroyed by another program, and the X errors that
// follow such a loss (which would otherwise end the game at once). Elsewhere than on X11 each
// answers as if nothing were special.

#include <SDL.h>

namespace wh {

// False when the window is on X11 and no window manager there offers fullscreen (none runs, or
// it lacks _NET_WM_STATE_FULLSCREEN); true otherwise.
bool windowManagerDoesFullscreen(SDL_Window* window);

// Watches the window for its loss: from now on an X error about it is noted rather than fatal,
// and lost() tells whether it happened. Needs SDL_SYSWMEVENT events enabled.
class X11WindowWatch {
  public:
    explicit X11WindowWatch(SDL_Window* window);
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    // Hears a window-system event: the window destroyed by another program counts as lost.
    void heard(const SDL_SysWMmsg& message);
    bool lost() const;

  private:
    unsigned long window_ = 0;
};

}  // namespace wh
