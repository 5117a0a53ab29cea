/*
 * Supplies a scenery piece on the `Bush1_` stem with the standard form.
 */
#include "actors/bush1.h"

namespace wh {

const std::vector<FormSpec>& Bush1_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Bush1_::Bush1_(const FormSpec& form) : Scenery("Bush1_", form) {}

}  // namespace wh
