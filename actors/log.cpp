/*
 * Supplies the standard scenery form and a scenery piece under the prefix "Log_".
 */
#include "actors/log.h"

namespace wh {

const std::vector<FormSpec>& Log_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Log_::Log_(const FormSpec& form) : Scenery("Log_", form) {}

}  // namespace wh
