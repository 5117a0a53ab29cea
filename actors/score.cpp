/*
 * Offers one class in two forms and lets the form's name decide whether a release does anything.
 */
#include "actors/score.h"

#include "actors/fixed_display.h"

namespace wh {

const std::vector<FormSpec>& Score_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec button = Button::standardForm();
        button.name = "button";
        FormSpec icon = fixedDisplayForm();
        icon.name = "icon";
        return std::vector<FormSpec>{button, icon};
    }();
    return all;
}

Score_::Score_(const FormSpec& form) : Button("Score_", form) {}

void Score_::hit_release() {
    // The test is on the name's text, so it must match the one set in forms(); "icon" falls
    // through with no effect.
    if (form().name == "button") Button::hit_release();
}

}  // namespace wh
