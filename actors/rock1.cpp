/*
 * Gives a still decoration its single standard form and passes its prefix to Scenery.
 */
#include "actors/rock1.h"

namespace wh {

const std::vector<FormSpec>& Rock1_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Rock1_::Rock1_(const FormSpec& form) : Scenery("Rock1_", form) {}

}  // namespace wh
