/*
 * Runs a one-time explosion through the shared strike, then stops the animation and retires the
 * mine.
 */
#include "actors/mine.h"

#include "actors/actor_host.h"

namespace wh {

const std::vector<FormSpec>& Mine_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.mob = 2;
        return std::vector<FormSpec>{f};
    }();
    return all;
}

Mine_::Mine_(const FormSpec& form) : Hazard("Mine_", form) {}

void Mine_::hit_hero() {
    strike({&Actor::DIE, PlayMode::pA, true, SoundField::explosion});
}

void Mine_::hit_release() {
    playhead = 0;
    // The strike has already queued the removal from Mobile, so only Dynamic remains to be left
    // here.
    if (host()) host()->queueRemoval(Registry::Dynamic, *this);
}

}  // namespace wh
