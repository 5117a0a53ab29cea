/*
 * Supplies one fixed display form and an actor under the prefix "Numsmall_", adding no handlers.
 */
#include "actors/numsmall.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& Numsmall_::forms() {
    static const std::vector<FormSpec> all = {fixedDisplayForm()};
    return all;
}

Numsmall_::Numsmall_(const FormSpec& form) : Actor("Numsmall_", form) {}

}  // namespace wh
