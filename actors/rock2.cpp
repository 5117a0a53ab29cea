/*
 * Gives a still decoration its single standard form and passes its prefix to Scenery.
 */
#include "actors/rock2.h"

namespace wh {

const std::vector<FormSpec>& Rock2_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Rock2_::Rock2_(const FormSpec& form) : Scenery("Rock2_", form) {}

}  // namespace wh
