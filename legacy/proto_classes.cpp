/*
 * Gives the prototype level's actors their reactions to the hero and to presses. A contact starts
 * in hit_hero, which begins the contact play and takes the actor off the wanderers, and finishes
 * in hit_release once that play has ended. A collectable is then counted out and queued for
 * removal, while a wolf joins the wanderers again.
 */
#include "legacy/proto_classes.h"

#include "runtime/input/pointer_gestures.h"

namespace wh {

void ProtoCollectable::count(int change) {
    if (sheep_)
        host()->countSheep(change);
    else
        host()->countCoins(change);
}

void ProtoCollectable::createExtras() {
    // count uses host() without a test, so its callers check for a host first.
    if (host()) count(1);
}

void ProtoCollectable::hit_hero() {
    playContact("pA");
    if (!host()) return;
    host()->leaveMobile(*this);  // a sheep stops wandering
    host()->play(sound_);
}

void ProtoCollectable::hit_release() {
    visible = false;
    if (!host()) return;
    count(-1);
    host()->queueRemoval(*this);
}

void ProtoCoin::createExtras() {
    player = "rA";
    // Without the base call a coin would be counted out on collection but never counted in.
    ProtoCollectable::createExtras();
}

void ProtoWolf::hit_hero() {
    playContact("pR");
    if (!host()) return;
    host()->leaveMobile(*this);
    host()->play(ProtoSound::wolfbark);
}

void ProtoWolf::hit_release() {
    // The index below is not compared with the size, so a list that is not empty must hold eight
    // steps.
    if (direct.empty()) return;
    takeStep(direct[static_cast<size_t>(pick(8))]);
    current = 1;
    playhead = 1;
    player = "rR";
    if (host()) host()->joinMobile(*this);
}

void ProtoAction::createExtras() {
    player = "pA";
    visible = false;
    PointerGestures presses;
    presses.press = [this](const PointerEvent&) { mouse_down(); };
    presses.touchBegin = presses.press;
    listenGestures(*this, presses);
}

void ProtoAction::mouse_down() {
    current = 1;
    playhead = 1;
    if (host()) host()->Action_Down();
}

void ProtoAction::hit_release() {
    playhead = 0;
}

void ProtoGear::createExtras() {
    visible = false;
    PointerGestures presses;
    presses.tap = [this](const PointerEvent&) { mouse_down(); };
    presses.press = presses.tap;
    listenGestures(*this, presses);
}

void ProtoGear::mouse_down() {
    if (host()) host()->openOptions();
}

}  // namespace wh
