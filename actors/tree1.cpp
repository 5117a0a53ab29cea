/*
 * Gives a still decoration its single standard form and passes its prefix to Scenery.
 */
#include "actors/tree1.h"

namespace wh {

const std::vector<FormSpec>& Tree1_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Tree1_::Tree1_(const FormSpec& form) : Scenery("Tree1_", form) {}

}  // namespace wh
