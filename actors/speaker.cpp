/*
 * Defines one form that differs from the default in two fields: play mode rA and pointer input on.
 */
#include "actors/speaker.h"

namespace wh {

const std::vector<FormSpec>& Speaker_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.player = PlayMode::rA;
        f.pointer = true;
        return std::vector<FormSpec>{f};
    }();
    return all;
}

Speaker_::Speaker_(const FormSpec& form) : Actor("Speaker_", form) {}

}  // namespace wh
