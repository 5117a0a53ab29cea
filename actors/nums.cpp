/*
 * Supplies one fixed display form and an actor under the prefix "Nums_", adding no handlers.
 */
#include "actors/nums.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& Nums_::forms() {
    static const std::vector<FormSpec> all = {fixedDisplayForm()};
    return all;
}

Nums_::Nums_(const FormSpec& form) : Actor("Nums_", form) {}

}  // namespace wh
