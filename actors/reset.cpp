/*
 * Defines a button with one form, Button's standard one, and no behaviour of its own.
 */
#include "actors/reset.h"

namespace wh {

const std::vector<FormSpec>& Reset_::forms() {
    static const std::vector<FormSpec> all = {Button::standardForm()};
    return all;
}

Reset_::Reset_(const FormSpec& form) : Button("Reset_", form) {}

}  // namespace wh
