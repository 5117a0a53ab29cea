/*
 * Supplies an actor on the `Clock_` stem with the shared fixed display form.
 */
#include "actors/clock.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& Clock_::forms() {
    static const std::vector<FormSpec> all = {fixedDisplayForm()};
    return all;
}

Clock_::Clock_(const FormSpec& form) : Actor("Clock_", form) {}

}  // namespace wh
