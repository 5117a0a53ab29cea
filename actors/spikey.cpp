/*
 * Defines a wandering hazard with one form, whose touch starts a strike and whose release ends it.
 */
#include "actors/spikey.h"

namespace wh {

const std::vector<FormSpec>& Spikey_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.mob = 1;
        return std::vector<FormSpec>{f};
    }();
    return all;
}

Spikey_::Spikey_(const FormSpec& form) : Hazard("Spikey_", form) {}

void Spikey_::hit_hero() {
    // The false leaves it among the wanderers, so hit_release() need not append it again.
    strike({&Actor::WIN, PlayMode::pR, false, SoundField::dogwhimper});
}

void Spikey_::hit_release() {
    wanderOn();
}

}  // namespace wh
