/*
 * Runs a bomb from fuse to blast, with STATE deciding what the end of an animation means. hit_hero
 * sets the idle set playing; the first hit_release switches to the `DIE` set and has the blast
 * judged, and the next one stops the bomb and queues its removal.
 */
#include "actors/bomb.h"

#include "actors/actor_host.h"

namespace wh {

const std::vector<FormSpec>& Bomb_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec own;
        own.name = "blast_area";
        own.player = PlayMode::pR;
        // Needed for the blast: with STATE at `none`, hit_release would match neither branch.
        own.hasState = true;
        FormSpec contact = own;
        contact.name = "contact_area";
        contact.blastOnContactArea = true;
        return std::vector<FormSpec>{own, contact};
    }();
    return all;
}

Bomb_::Bomb_(const FormSpec& form) : Hazard("Bomb_", form) {}

const DisplayObject* Bomb_::blastArea() const {
    return form().blastOnContactArea ? barrier() : barrier2();
}

void Bomb_::hit_hero() {
    busy = 64;
    playhead = 1;
    if (host()) host()->playSound(SoundField::fuse);
}

void Bomb_::hit_release() {
    if (STATE == ActorState::IDL) {
        player = PlayMode::pA;
        current = 1;
        playhead = 1;
        zstp = &DIE;
        STATE = ActorState::DIE;
        // Without a host the bomb still changes state and plays its `DIE` set, but nothing sounds
        // or is judged.
        if (!host()) return;
        host()->playSound(SoundField::explosion);
        if (const DisplayObject* area = blastArea()) host()->Bomb_Check(*area);
    } else if (STATE == ActorState::DIE) {
        playhead = 0;
        if (host()) host()->queueRemoval(Registry::Dynamic, *this);
    }
}

}  // namespace wh
