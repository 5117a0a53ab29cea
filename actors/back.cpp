/*
 * Supplies a button on the `Back_` stem with the standard button form.
 */
#include "actors/back.h"

namespace wh {

const std::vector<FormSpec>& Back_::forms() {
    static const std::vector<FormSpec> all = {Button::standardForm()};
    return all;
}

Back_::Back_(const FormSpec& form) : Button("Back_", form) {}

}  // namespace wh
