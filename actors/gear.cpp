/*
 * Supplies one fixed display form and an actor under the prefix "Gear_", adding no handlers.
 */
#include "actors/gear.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& Gear_::forms() {
    static const std::vector<FormSpec> all = {fixedDisplayForm()};
    return all;
}

Gear_::Gear_(const FormSpec& form) : Actor("Gear_", form) {}

}  // namespace wh
