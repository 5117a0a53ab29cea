/*
 * Gives a still decoration its single standard form and passes its prefix to Scenery.
 */
#include "actors/rock3.h"

namespace wh {

const std::vector<FormSpec>& Rock3_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Rock3_::Rock3_(const FormSpec& form) : Scenery("Rock3_", form) {}

}  // namespace wh
