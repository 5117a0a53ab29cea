/*
 * Builds a fixed, hidden actor in mode "pR" whose release handler stops its animation.
 */
#include "actors/dpad.h"

namespace wh {

const std::vector<FormSpec>& Dpad_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.player = PlayMode::pR;
        f.fixed = true;
        f.hidden = true;
        return std::vector<FormSpec>{f};
    }();
    return all;
}

Dpad_::Dpad_(const FormSpec& form) : Actor("Dpad_", form) {}

void Dpad_::hit_release() {
    // Only the playhead changes; visibility stays as it was.
    playhead = 0;
}

}  // namespace wh
