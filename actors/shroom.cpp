/*
 * Gives a still decoration its single standard form and passes its prefix to Scenery.
 */
#include "actors/shroom.h"

namespace wh {

const std::vector<FormSpec>& Shroom_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Shroom_::Shroom_(const FormSpec& form) : Scenery("Shroom_", form) {}

}  // namespace wh
