/*
 * Gives a still decoration its single standard form and passes its prefix to Scenery.
 */
#include "actors/youtube.h"

namespace wh {

const std::vector<FormSpec>& Youtube_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Youtube_::Youtube_(const FormSpec& form) : Scenery("Youtube_", form) {}

}  // namespace wh
