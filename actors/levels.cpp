/*
 * Supplies the standard scenery form and a scenery piece under the prefix "Levels_".
 */
#include "actors/levels.h"

namespace wh {

const std::vector<FormSpec>& Levels_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Levels_::Levels_(const FormSpec& form) : Scenery("Levels_", form) {}

}  // namespace wh
