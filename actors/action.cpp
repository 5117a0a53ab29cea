/*
 * Supplies an actor on the `Action_` stem whose one form is the shared fixed display form.
 */
#include "actors/action.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& Action_::forms() {
    static const std::vector<FormSpec> all = {fixedDisplayForm()};
    return all;
}

Action_::Action_(const FormSpec& form) : Actor("Action_", form) {}

}  // namespace wh
