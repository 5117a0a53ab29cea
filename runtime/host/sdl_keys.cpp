/*
 * Translates SDL key symbols into the game's key codes with two range checks followed by a switch,
 * keeping no state.
 */
#include "runtime/host/sdl_keys.h"

#include <SDL_keycode.h>

#include "runtime/input/input.h"

namespace wh {

int keyCodeFromSdl(int sdlKeycode) {
    // SDL's letter symbols are the lower-case ASCII codes, so the distance from SDLK_a carries
    // over: SDLK_c is 2 past SDLK_a and gives 'A' + 2, which is 'C'.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return 'A' + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return '0' + (sdlKeycode - SDLK_0);
    switch (sdlKeycode) {
        case SDLK_SPACE:
            return keys::Space;
        case SDLK_LEFT:
            return keys::Left;
        case SDLK_UP:
            return keys::Up;
        case SDLK_RIGHT:
            return keys::Right;
        case SDLK_DOWN:
            return keys::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keys::Enter;
        case SDLK_BACKSPACE:
            return keys::Backspace;
        case SDLK_TAB:
            return keys::Tab;
        case SDLK_AC_BACK:
        case SDLK_ESCAPE:
            return keys::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return keys::Menu;
        case SDLK_AC_SEARCH:
            return keys::Search;
        default:
            return 0;
    }
}

}  // namespace wh
