// The old menu's navigation: the buttons and what each does, the level stepper with its digits
// and world indicator, the pan between the pages and the music switch.

#include <cmath>
#include <string>

#include "legacy/prototype_menu_screen.h"
#include "scene/button_word.h"

namespace wh {

// Only records what was pressed. The word stays in recNext until InitNext acts on it, while "plus"
// and "minus" set step, which levelStep applies in the next Engine call.
void PrototypeMenuScreen::DoNext(MenuActor& button) {
    button.hit();
    recNext = buttonActionWord(button.name);
    if (recNext == "plus" || recNext == "minus") {
        step = recNext == "plus" ? 1 : -1;
        if (BTN_load) {
            BTN_load->current = 1;
            BTN_load->playhead = 1;
        }
    }
}

void PrototypeMenuScreen::InitNext() {
    // A missing marker leaves the current scroll step as it is.
    auto panTo = [this](const DisplayObject* marker) {
        if (marker) MoveMapTo(static_cast<int>(marker->x), static_cast<int>(marker->y));
    };
    if (recNext == "back") {
        panTo(marker_home);
    } else if (recNext == "play") {
        panTo(marker_play);
    } else if (recNext == "info") {
        panTo(marker_info);
    } else if (recNext == "home") {
        APPSTATE = LegacyState::HOME_EXIT;
    } else if (recNext == "logo") {
        APPSTATE = LegacyState::HOME_WEB;
    } else if (recNext == "load") {
        game = "ressources/level_" + std::to_string(loadlevel);
        APPSTATE = LegacyState::HOME_LOAD;
    }
    // With the word cleared, a repeated call matches no branch and does nothing.
    recNext.clear();
}

void PrototypeMenuScreen::SetLevel(int n) {
    // An element outside the digit list passes nullptr to showFrame instead of reading past the
    // list.
    auto show = [](MenuActor* digits, int element) {
        if (!digits || !digits->D) return;
        const FrameList& list = *digits->D;
        digits->showFrame(element >= 0 && element < static_cast<int>(list.size())
                              ? list[static_cast<size_t>(element)]
                              : nullptr);
    };
    for (MenuActor* shown : {static_cast<MenuActor*>(numA), static_cast<MenuActor*>(numB),
                             static_cast<MenuActor*>(worlds)})
        if (shown && shown->visual) shown->visual->visible = false;
    // Level 7 shows elements 0 and 7; level 12 shows 1 and 2.
    if (n < 10) {
        show(numA, 0);
        show(numB, n);
    } else {
        const std::string digits = std::to_string(n);
        show(numA, digits[0] - '0');
        show(numB, digits[1] - '0');
    }
    // Levels up to 4 take the first world picture, 5 and above the second.
    show(worlds, n < 5 ? 0 : 1);
}

// A twelfth of the marker's position, negated because the map moves against the direction of
// travel, and cut towards zero. With px = 250 and factor 2 the step is -41 (from -41.67); with px
// = 5 and factor 1 it is 0.
PrototypeMenuScreen::MapStep PrototypeMenuScreen::mapStepTo(int px, int py, double factor) {
    return {static_cast<int>(std::trunc(-(px / 12.0) * factor)),
            static_cast<int>(std::trunc(-(py / 12.0) * factor))};
}

// Moves nothing itself: it sets the step that scrollMap hands to moveWithin in each Engine call.
void PrototypeMenuScreen::MoveMapTo(int px, int py) {
    const MapStep s = mapStepTo(px, py, scales);
    xmap = s.xmap;
    ymap = s.ymap;
}

// Flips musicON and reports the change through APPSTATE. Switching off also puts the speaker back
// on its first frame, or on none if it has no frames.
void PrototypeMenuScreen::musicPlayer() {
    if (musicON) {
        musicON = false;
        speaker->current = 1;
        speaker->playhead = 0;
        speaker->showFrame(speaker->zstp && !speaker->zstp->empty() ? speaker->zstp->front()
                                                                    : nullptr);
        APPSTATE = LegacyState::MUSIC_OFF;
    } else {
        musicON = true;
        speaker->playhead = 1;
        APPSTATE = LegacyState::MUSIC_ON;
    }
}

}  // namespace wh
