/*
 * Supplies a scenery piece on the `Bush2_` stem with the standard form.
 */
#include "actors/bush2.h"

namespace wh {

const std::vector<FormSpec>& Bush2_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Bush2_::Bush2_(const FormSpec& form) : Scenery("Bush2_", form) {}

}  // namespace wh
