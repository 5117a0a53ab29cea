#pragma once
// The reset confirmation the home screen's reset button asks for ("HOME_RESET"). The dialog
// shows itself on the shell's display and answers through Shell::reset_game (confirm) or
// Shell::cancel_reset.

namespace wh {

class Container;

class ResetDialog {
  public:
    virtual ~ResetDialog() = default;
    // Adds a new dialog on top of `display`, at the stage origin and at design size.
    virtual void show(Container& display) = 0;
    // Takes the dialog off the display and drops it; does nothing when none is shown.
    virtual void close() = 0;
};

}  // namespace wh
