/*
 * Sets up a fixed panel that animates forward and back, and finds its text field by name to lift
 * it above the other children.
 */
#include "actors/question_panel.h"

#include "runtime/display/text_field.h"

namespace wh {

const std::vector<FormSpec>& Screen_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.player = PlayMode::pR;
        f.fixed = true;
        return std::vector<FormSpec>{f};
    }();
    return all;
}

Screen_::Screen_(const FormSpec& form) : Actor("Screen_", form) {}

TextField* Screen_::output() const {
    // The cast gives null when the child is not a TextField, so callers must check.
    return dynamic_cast<TextField*>(getChildByName("output"));
}

void Screen_::raiseOutput() {
    // Indexes start at 0 and the highest is drawn on top: with 3 children the field moves to 2.
    if (TextField* field = output()) setChildIndex(field, numChildren() - 1);
}

void Screen_::hit_release() {
    playhead = 0;
}

}  // namespace wh
