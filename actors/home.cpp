/*
 * Supplies the standard scenery form and a scenery piece under the prefix "Home_".
 */
#include "actors/home.h"

namespace wh {

const std::vector<FormSpec>& Home_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Home_::Home_(const FormSpec& form) : Scenery("Home_", form) {}

}  // namespace wh
