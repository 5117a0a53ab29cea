/*
 * Supplies one fixed display form and an actor under the prefix "PauseBG_", adding no handlers.
 */
#include "actors/pause_bg.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& PauseBG_::forms() {
    static const std::vector<FormSpec> all = {fixedDisplayForm()};
    return all;
}

PauseBG_::PauseBG_(const FormSpec& form) : Actor("PauseBG_", form) {}

}  // namespace wh
