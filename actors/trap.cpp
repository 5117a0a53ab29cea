#include "actors/trap.h"

namespace wh {

const std::vector<FormSpec>& Trap_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.player = PlayMode::pR;
        return standardAndDropping(f);
    }();
    return all;
}

Trap_::Trap_(const FormSpec& form) : Hazard("Trap_", form) {}

void Trap_::hit_hero() {
    // The trap snaps on the set and in the mode it rests in.
    strike({nullptr, std::nullopt, false, SoundField::teethchomp});
}

void Trap_::hit_release() {
    current = 1;
    playhead = 0;
}

}  // namespace wh
