/*
 * Gives a still decoration its single standard form and passes its prefix to Scenery.
 */
#include "actors/sign.h"

namespace wh {

const std::vector<FormSpec>& Sign_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Sign_::Sign_(const FormSpec& form) : Scenery("Sign_", form) {}

}  // namespace wh
