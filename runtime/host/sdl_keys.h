#pragma once
// SDL key symbols to the key codes the game sees (runtime/input/input.h, wh::keys).

namespace wh {

// Letters and digits give their upper-case ASCII code; space, arrows, Enter, Backspace and Tab
// their usual codes; the Android back key and, on a desktop, Escape give keys::Back; the menu and
// application keys keys::Menu; the search key keys::Search. Other keys give 0 (not delivered).
int keyCodeFromSdl(int sdlKeycode);

}  // namespace wh
