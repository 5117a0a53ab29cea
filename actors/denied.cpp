/*
 * Supplies one fixed display form and builds an actor under the prefix "Denied_"; the rest is
 * inherited from Actor.
 */
#include "actors/denied.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& Denied_::forms() {
    static const std::vector<FormSpec> all = {fixedDisplayForm()};
    return all;
}

Denied_::Denied_(const FormSpec& form) : Actor("Denied_", form) {}

}  // namespace wh
