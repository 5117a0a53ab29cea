/*
 * Supplies the standard scenery form and a scenery piece under the prefix "Peg_".
 */
#include "actors/peg.h"

namespace wh {

const std::vector<FormSpec>& Peg_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Peg_::Peg_(const FormSpec& form) : Scenery("Peg_", form) {}

}  // namespace wh
