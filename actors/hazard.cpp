/*
 * Gives the hazard kinds one shared strike and one way back to wandering, both of which rewind the
 * animation by setting current and playhead to 1.
 */
#include "actors/hazard.h"

#include "actors/actor_host.h"

namespace wh {

Hazard::Hazard(std::string classPrefix, const FormSpec& form)
    : Actor(std::move(classPrefix), form) {}

void Hazard::strike(const StrikeSpec& how) {
    ActorHost* level = host();
    if (dropsSheep() && level) {
        if (Actor* sheep = level->Glued()) sheep->hit_release();
    }
    busy = 32;
    current = 1;
    playhead = 1;
    if (how.mode) player = *how.mode;
    // Trap_ passes neither a mode nor a set, so its strike replays the set it already rests on.
    if (how.set) zstp = &(this->*how.set);
    // Without a host the animation has still restarted, but no sound plays and no heart is lost.
    if (!level) return;
    if (how.stopsWandering) level->queueRemoval(Registry::Mobile, *this);
    level->playSound(how.sound);
    level->Heart_Loose();
}

void Hazard::wanderOn() {
    zstp = &IDL;
    current = 1;
    playhead = 1;
    player = PlayMode::rR;
}

std::vector<FormSpec> standardAndDropping(const FormSpec& base) {
    FormSpec standard = base;
    standard.name = "standard";
    standard.dropsSheep = false;
    FormSpec dropping = base;
    dropping.name = "dropping";
    dropping.dropsSheep = true;
    return {standard, dropping};
}

}  // namespace wh
