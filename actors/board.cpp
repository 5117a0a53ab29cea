/*
 * Supplies a scenery piece on the `Board_` stem with the standard form.
 */
#include "actors/board.h"

namespace wh {

const std::vector<FormSpec>& Board_::forms() {
    static const std::vector<FormSpec> all = {Scenery::standardForm()};
    return all;
}

Board_::Board_(const FormSpec& form) : Scenery("Board_", form) {}

}  // namespace wh
