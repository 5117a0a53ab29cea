#include "runtime/host/sdl_cursor.h"

namespace wh {

SdlHandCursor::SdlHandCursor()
    : handCursor_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      arrowCursor_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {}

SdlHandCursor::~SdlHandCursor() {
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
}

void SdlHandCursor::show(bool hand) {
    if (hand == hand_) return;
    hand_ = hand;
    // A video driver without cursors (dummy, phones) makes none; the cursor then stays as it is.
    SDL_Cursor* wanted = hand ? handCursor_ : arrowCursor_;
    if (wanted) SDL_SetCursor(wanted);
}

}  // namespace wh
