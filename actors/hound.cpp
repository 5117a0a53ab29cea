/*
 * Moves the dog between walking, hurt and dying by changing STATE, frame set and play mode
 * together. Both hurt() and die() start an animation that plays once and releases; hit_release()
 * then reads STATE to tell which one ended.
 */
#include "actors/hound.h"

#include "actors/actor_host.h"

namespace wh {

const std::vector<FormSpec>& Hound_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec level;
        level.name = "level";
        level.mob = 5;
        level.hasState = true;
        // Copied from level, so slow keeps hasState and differs only in name and speed.
        FormSpec slow = level;
        slow.name = "slow";
        slow.mob = 4;
        return std::vector<FormSpec>{level, slow};
    }();
    return all;
}

Hound_::Hound_(const FormSpec& form) : Actor("Hound_", form) {}

void Hound_::hurt() {
    STATE = ActorState::HRT;
    player = PlayMode::pR;
    current = 1;
    playhead = 1;
    zstp = &HRT;
}

void Hound_::die() {
    STATE = ActorState::DIE;
    player = PlayMode::pA;
    current = 1;
    playhead = 1;
    zstp = &DIE;
    if (host()) host()->playSound(SoundField::explosion);
}

void Hound_::hit_release() {
    if (STATE == ActorState::HRT) {
        STATE = ActorState::IDL;
        zstp = &IDL;
        player = PlayMode::rR;
        current = 1;
        playhead = 1;
    } else if (STATE == ActorState::DIE) {
        playhead = 0;
        visible = false;
    }
}

}  // namespace wh
