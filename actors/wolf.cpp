/*
 * Defines a wandering hazard in two forms that halts for its strike and rejoins the wanderers
 * afterwards.
 */
#include "actors/wolf.h"

#include "actors/actor_host.h"

namespace wh {

const std::vector<FormSpec>& Wolf_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.mob = 3;
        return standardAndDropping(f);
    }();
    return all;
}

Wolf_::Wolf_(const FormSpec& form) : Hazard("Wolf_", form) {}

void Wolf_::hit_hero() {
    strike({&Actor::WIN, PlayMode::pR, true, SoundField::wolfbark});
}

void Wolf_::hit_release() {
    wanderOn();
    // The strike was made with the stopping flag true, so the wolf must be put back on the host's
    // list.
    if (host()) host()->appendMobile(*this);
}

}  // namespace wh
