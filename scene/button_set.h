#pragma once
// The armed-button set the menu screens share (home, level, trivia): the buttons that take
// presses now (`Listeners`), arming and disarming them, and the press they all run (`BTN_start`):
// the button's press animation starts again, the click sounds, `BTN_rec` takes the button's
// action word, and the screen's own reaction to that word runs.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "runtime/audio/audio.h"

namespace wh {

class ButtonSet {
  public:
    // What the screen does at a press, once the common part of it has run.
    using Reaction = std::function<void(Actor& button, const std::string& word)>;
    // The one pointer source armed buttons take presses from, asked at each arming; nothing
    // means any source.
    using PressSource = std::function<std::optional<PointerEvent::Source>()>;

    explicit ButtonSet(Reaction reaction, PressSource source = {});
    ButtonSet(const ButtonSet&) = delete;
    ButtonSet& operator=(const ButtonSet&) = delete;

    // The sound of every press (none: presses are silent).
    void setClick(std::shared_ptr<Sound> click) { click_ = std::move(click); }

    // Disarms the armed buttons, then arms these, in order. Taken by value, so `Listeners()`
    // itself can be passed (a resume re-arms the same buttons).
    void Listeners_Set(std::vector<Actor*> buttons);
    // Disarms the armed buttons; forgets them when `empty` is true (else a resume re-arms them).
    void Listeners_Clear(bool empty);
    // Lists these buttons without arming them: the next Listeners_Set(Listeners()) arms them.
    void keep(std::vector<Actor*> buttons);
    // The press handler of every armed button.
    void BTN_start(Actor& button);
    // The recorded action word, cleared: what a screen's BTN_end acts on.
    std::optional<std::string> takeRecord();

    const std::vector<Actor*>& Listeners() const { return Listeners_; }
    const std::optional<std::string>& BTN_rec() const { return BTN_rec_; }
    // Forgets the recorded press, so that no release acts on it.
    void forgetRecord() { BTN_rec_.reset(); }

  private:
    void arm(Actor* button);
    void disarm(Actor* button);

    Reaction reaction_;
    PressSource source_;
    std::shared_ptr<Sound> click_;
    std::vector<Actor*> Listeners_;
    std::optional<std::string> BTN_rec_;
};

}  // namespace wh
