/*
 * Adds the names "DIE" and "WIN" to the base class's list lookup and empties both lists on
 * clearing.
 */
#include "legacy/menu_actor.h"

namespace wh {

FrameList* MenuActor::list(std::string_view key) {
    if (key == "DIE") return &DIE;
    if (key == "WIN") return &WIN;
    return DirectionActor::list(key);
}

void MenuActor::clearOwnLists() {
    DIE.clear();
    WIN.clear();
    busy = 0;
}

}  // namespace wh
