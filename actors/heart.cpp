/*
 * Switches the heart between its catch animation and its hidden resting state, leaving the host's
 * registries in two stages.
 */
#include "actors/heart.h"

#include "actors/actor_host.h"

namespace wh {

const std::vector<FormSpec>& Heart_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.mob = 6;
        return std::vector<FormSpec>{f};
    }();
    return all;
}

Heart_::Heart_(const FormSpec& form) : Actor("Heart_", form) {}

void Heart_::hit_hero() {
    busy = 64;
    current = 1;
    playhead = 1;
    player = PlayMode::pA;
    zstp = &WIN;
    if (!host()) return;
    host()->playSound(SoundField::blip);
    host()->Heart_Win();
    // Only Mobile is left at the catch; hit_release leaves Main and Dynamic after the animation.
    host()->queueRemoval(Registry::Mobile, *this);
}

void Heart_::hit_release() {
    // Drops whatever remains of the 64 set by hit_hero, so the next appearance starts without it.
    busy = 0;
    visible = false;
    player = PlayMode::rR;
    current = 1;
    playhead = 1;
    zstp = &IDL;
    if (!host()) return;
    host()->queueRemoval(Registry::Main, *this);
    host()->queueRemoval(Registry::Dynamic, *this);
}

}  // namespace wh
