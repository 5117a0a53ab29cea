/*
 * Defines a button with one form, Button's standard one, and no behaviour of its own.
 */
#include "actors/small.h"

namespace wh {

const std::vector<FormSpec>& Small_::forms() {
    static const std::vector<FormSpec> all = {Button::standardForm()};
    return all;
}

Small_::Small_(const FormSpec& form) : Button("Small_", form) {}

}  // namespace wh
