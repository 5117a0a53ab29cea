/*
 * Supplies the standard button form and a button under the prefix "Large_".
 */
#include "actors/large.h"

namespace wh {

const std::vector<FormSpec>& Large_::forms() {
    static const std::vector<FormSpec> all = {Button::standardForm()};
    return all;
}

Large_::Large_(const FormSpec& form) : Button("Large_", form) {}

}  // namespace wh
