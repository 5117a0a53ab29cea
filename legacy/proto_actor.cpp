/*
 * Adds the contact play to the direction actor: playContact switches to list A, and playEnded
 * clears busy before it hands over to the class's hit_release.
 */
#include "legacy/proto_actor.h"

#include "runtime/input/pointer_gestures.h"

namespace wh {

FrameList* ProtoActor::list(std::string_view key) {
    if (key == "A") return &A;
    return DirectionActor::list(key);
}

void ProtoActor::playEnded() {
    busy = false;
    hit_release();
}

void ProtoActor::clearOwnLists() {
    A.clear();
    busy = false;
}

void ProtoActor::playContact(const char* mode) {
    current = 1;
    playhead = 1;
    player = mode;
    zstp = &A;
}

void ProtoActor::detachInput() {
    stopGestures(*this);
}

}  // namespace wh
