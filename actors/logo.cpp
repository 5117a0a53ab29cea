/*
 * Supplies the standard button form and a button under the prefix "Logo_".
 */
#include "actors/logo.h"

namespace wh {

const std::vector<FormSpec>& Logo_::forms() {
    static const std::vector<FormSpec> all = {Button::standardForm()};
    return all;
}

Logo_::Logo_(const FormSpec& form) : Button("Logo_", form) {}

}  // namespace wh
