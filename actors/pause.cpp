/*
 * Supplies one fixed display form and an actor under the prefix "Pause_", adding no handlers.
 */
#include "actors/pause.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& Pause_::forms() {
    static const std::vector<FormSpec> all = {fixedDisplayForm()};
    return all;
}

Pause_::Pause_(const FormSpec& form) : Actor("Pause_", form) {}

}  // namespace wh
