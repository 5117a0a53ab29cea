/*
 * Gives the listed buttons a pointer handler that restarts their animation, plays the click,
 * records the action word and passes it to the screen's reaction. The record stays until it is
 * taken, forgotten or replaced by the next press.
 */
#include "scene/button_set.h"

#include "scene/button_word.h"

namespace wh {

ButtonSet::ButtonSet(Reaction reaction, PressSource source)
    : reaction_(std::move(reaction)), source_(std::move(source)) {}

void ButtonSet::arm(Actor* button) {
    if (!button) return;
    // Read once and captured by the handler, so a changed source takes effect only at the next
    // arming.
    const std::optional<PointerEvent::Source> only = source_ ? source_() : std::nullopt;
    // Assigning the handler again leaves one handler.
    button->onPointer = [this, button, only](const PointerEvent& e) {
        if (e.kind != PointerEvent::Kind::Down) return;
        if (only && e.source != *only) return;
        BTN_start(*button);
    };
}

void ButtonSet::disarm(Actor* button) {
    if (button) button->onPointer = nullptr;
}

void ButtonSet::Listeners_Set(std::vector<Actor*> buttons) {
    Listeners_Clear(true);
    Listeners_ = std::move(buttons);
    for (Actor* b : Listeners_) arm(b);
}

void ButtonSet::Listeners_Clear(bool empty) {
    for (Actor* b : Listeners_) disarm(b);
    if (empty) Listeners_.clear();
}

void ButtonSet::keep(std::vector<Actor*> buttons) {
    Listeners_ = std::move(buttons);
}

void ButtonSet::BTN_start(Actor& button) {
    button.current = 0;
    button.playhead = 1;
    if (click_) click_->play();
    BTN_rec_ = buttonActionWord(button.name);
    if (reaction_) reaction_(button, *BTN_rec_);
}

std::optional<std::string> ButtonSet::takeRecord() {
    std::optional<std::string> word = std::move(BTN_rec_);
    // Moving from an optional leaves it engaged, so without this reset a used press would still
    // look recorded.
    BTN_rec_.reset();
    return word;
}

}  // namespace wh
