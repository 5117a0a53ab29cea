/*
 * Defines the storm cloud's forms and its strike cycle. hit_hero hands the details of the strike
 * to the shared hazard code, and hit_release sets the cloud wandering again.
 */
#include "actors/cloud.h"

#include "actors/actor_host.h"

namespace wh {

const std::vector<FormSpec>& Cloud_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec flying;
        flying.name = "flying";
        flying.mob = 1;
        flying.airlement = true;
        FormSpec dropping = flying;
        dropping.name = "dropping";
        dropping.dropsSheep = true;
        // Copied from `flying`, not `dropping`, so it keeps speed 1 and leaves dropsSheep off.
        FormSpec wallBound = flying;
        wallBound.name = "wall_bound";
        wallBound.airlement = false;
        return std::vector<FormSpec>{flying, dropping, wallBound};
    }();
    return all;
}

Cloud_::Cloud_(const FormSpec& form) : Hazard("Cloud_", form) {}

void Cloud_::hit_hero() {
    strike({&Actor::WIN, PlayMode::pR, true, SoundField::lightningstorm});
}

void Cloud_::hit_release() {
    // `direct` is empty until init has run; pick(0) returns 0, which would index past the end.
    if (form().newStepAfterStrike && !direct.empty()) {
        takeStep(direct[static_cast<size_t>(pick(static_cast<int>(direct.size())))]);
    }
    wanderOn();
    if (host()) host()->appendMobile(*this);
}

}  // namespace wh
