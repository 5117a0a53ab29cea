/*
 * Gives the panel's background one form, taken from fixedDisplayForm(), and no behaviour of its
 * own.
 */
#include "actors/score_bg.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& ScoreBG_::forms() {
    static const std::vector<FormSpec> all = {fixedDisplayForm()};
    return all;
}

ScoreBG_::ScoreBG_(const FormSpec& form) : Actor("ScoreBG_", form) {}

}  // namespace wh
