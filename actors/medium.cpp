/*
 * Supplies the standard button form and a button under the prefix "Medium_".
 */
#include "actors/medium.h"

namespace wh {

const std::vector<FormSpec>& Medium_::forms() {
    static const std::vector<FormSpec> all = {Button::standardForm()};
    return all;
}

Medium_::Medium_(const FormSpec& form) : Button("Medium_", form) {}

}  // namespace wh
