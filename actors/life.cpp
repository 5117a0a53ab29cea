/*
 * Runs a pulse on a fixed actor: hit_hero starts the playhead and hit_release stops it.
 */
#include "actors/life.h"

namespace wh {

const std::vector<FormSpec>& Life_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.player = PlayMode::pR;
        f.fixed = true;
        return std::vector<FormSpec>{f};
    }();
    return all;
}

Life_::Life_(const FormSpec& form) : Actor("Life_", form) {}

void Life_::hit_hero() {
    // zstp is left alone, so the pulse uses the set already selected.
    current = 1;
    playhead = 1;
}

void Life_::hit_release() {
    playhead = 0;
}

}  // namespace wh
