#pragma once
// The mouse cursor of the window: the system's hand over objects that ask for it (buttons), the
// arrow elsewhere. Made after SDL's video has started and dropped before SDL quits.

#include <SDL.h>

namespace wh {

class SdlHandCursor {
  public:
    SdlHandCursor();
    ~SdlHandCursor();
    SdlHandCursor(const SdlHandCursor&) = delete;
    SdlHandCursor& operator=(const SdlHandCursor&) = delete;

    // Shows the hand when `hand` is true and the arrow otherwise (nothing changes when the
    // cursor already shows that).
    void show(bool hand);

  private:
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    bool hand_ = false;
};

}  // namespace wh
