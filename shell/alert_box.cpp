/*
 * Builds the dialog and checks it before putting it on the display, so an incomplete one leads
 * straight to the cancel callback. The display then owns the clip, while this class keeps bare
 * pointers to it and its buttons, which detach and close clear. A completed press goes through
 * answer, which detaches the buttons and calls the matching callback; taking the dialog down is
 * left to that callback.
 */
#include "shell/alert_box.h"

#include <string_view>
#include <utility>

#include "runtime/content/library.h"
#include "runtime/display/display_object.h"

namespace wh {

AlertBox::AlertBox(ClipFactory make, Answer onReset, Answer onCancel)
    : make_(std::move(make)), onReset_(std::move(onReset)), onCancel_(std::move(onCancel)) {}

AlertBox::~AlertBox() = default;

// Checks all direct children before going into any group, so a name on this level wins over the
// same name inside an earlier sibling.
DisplayObject* AlertBox::findButton(const Container& dialog, std::string_view name) {
    for (const auto& child : dialog.children()) {
        if (child->name == name) return child.get();
    }
    for (const auto& child : dialog.children()) {
        if (const auto* inner = dynamic_cast<const Container*>(child.get())) {
            if (DisplayObject* found = findButton(*inner, name)) return found;
        }
    }
    return nullptr;
}

AlertBox::ClipFactory AlertBox::fromLibrary(const Library& library) {
    return [&library]() { return library.createClip(kSymbol); };
}

void AlertBox::setAnswers(Answer onReset, Answer onCancel) {
    onReset_ = std::move(onReset);
    onCancel_ = std::move(onCancel);
}

void AlertBox::show(Container& display) {
    close();
    std::unique_ptr<Clip> made = make_ ? make_() : nullptr;
    std::string fault;
    DisplayObject* reset = nullptr;
    DisplayObject* cancel = nullptr;
    if (!made) {
        fault = std::string("the reset dialog: no symbol \"") + kSymbol + "\" to show";
    } else {
        reset = findButton(*made, kResetButton);
        cancel = findButton(*made, kCancelButton);
        // When both buttons are missing, the message names only the reset button.
        if (!reset || !cancel) {
            fault = std::string("the reset dialog \"") + kSymbol + "\" has no button \"" +
                    (reset ? kCancelButton : kResetButton) + "\"";
        }
    }
    if (!fault.empty()) {
        if (report_) report_(fault + "; the reset is cancelled");
        // Called through a copy, so the callback may call setAnswers without replacing the
        // function that is running.
        Answer cancelNow = onCancel_;
        if (cancelNow) cancelNow();
        return;
    }

    made->x = 0;
    made->y = 0;
    made->scaleX = 1;
    made->scaleY = 1;
    made->rotation = 0;
    made->visible = true;
    display_ = &display;
    // Ownership moves to the display here and made becomes null; reset and cancel stay usable
    // because the clip itself does not move in memory.
    clip_ = display.addChild(std::move(made));
    reset_ = reset;
    cancel_ = cancel;
    wire(*reset_, true);
    wire(*cancel_, false);
}

void AlertBox::close() {
    if (!clip_) return;
    detach();
    // The members are cleared before the removal destroys the clip, so code running during it
    // already finds the dialog closed.
    Clip* gone = clip_;
    clip_ = nullptr;
    display_ = nullptr;
    if (Container* parent = gone->parent()) parent->removeChild(gone);  // dropped here
}

void AlertBox::wire(DisplayObject& button, bool confirm) {
    button.takesPresses = true;
    button.handCursor = true;
    // Whether a press began on this button and has not been released yet.
    auto armed = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    DisplayObject* self = &button;
    button.onPointer = [this, alive, armed, self, confirm](const PointerEvent& e) {
        if (alive.expired()) return;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                *armed = true;
                break;
            case PointerEvent::Kind::Move:
                break;
            case PointerEvent::Kind::Up: {
                const bool pressed = *armed;
                *armed = false;
                // A press dragged off the button and released elsewhere fails the hit test and
                // gives no answer. The test comes before answer because answer clears this
                // handler, and no captured value is used afterwards.
                if (pressed && self->hitTestPoint(e.stageX, e.stageY, true)) answer(confirm);
                break;
            }
        }
    };
}

void AlertBox::detach() {
    for (DisplayObject* button : {reset_, cancel_}) {
        if (!button) continue;
        button->onPointer = nullptr;
        button->takesPresses = false;
        button->handCursor = false;
    }
    reset_ = nullptr;
    cancel_ = nullptr;
}

// A callback that does not call close leaves the dialog visible with dead buttons, since they are
// detached before it runs.
void AlertBox::answer(bool confirm) {
    if (!clip_) return;
    detach();
    // The answer usually closes the dialog (the shell takes it down), which destroys the
    // button whose handler runs now: nothing of it is touched after this call.
    Answer reply = confirm ? onReset_ : onCancel_;
    if (reply) {
        reply();
    } else {
        close();  // nobody to answer: at least the dialog does not stay up for ever
    }
}

}  // namespace wh
