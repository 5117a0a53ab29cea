/*
 * Gives the menu's buttons and speaker their play mode and pointer input, and takes a button from
 * its press to the host's InitNext.
 */
#include "legacy/menu_classes.h"

namespace wh {

void MenuButton::createExtras() {
    player = "pR";
    takesPresses = true;
    handCursor = true;
}

void MenuButton::hit() {
    current = 1;
    playhead = 1;
    if (!silent_ && host()) host()->playButtonHit();
}

void MenuButton::hit_release() {
    playhead = 0;  // it stands on its first frame
    if (host()) host()->InitNext();
}

void MenuSpeaker::createExtras() {
    player = "rA";
    takesPresses = true;
    handCursor = true;
}

}  // namespace wh
