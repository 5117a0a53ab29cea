/*
 * Gives a still decoration its single standard form and passes its prefix to Scenery.
 */
#include "actors/tree2.h"

namespace wh {

const std::vector<FormSpec>& Tree2_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Tree2_::Tree2_(const FormSpec& form) : Scenery("Tree2_", form) {}

}  // namespace wh
