#pragma once
// The reset confirmation: a new instance of the shell's library clip `AlertBox` on top of the
// shell's display, at the stage origin and at design size. Its buttons `reset` and `cancel`
// answer through the two callbacks (the shell's reset_game and cancel_reset). A button answers
// when a press that began on it is released over it; answering detaches both buttons first, so
// one dialog gives one answer.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "shell/reset_dialog.h"

namespace wh {

class Library;

class AlertBox : public ResetDialog {
  public:
    using ClipFactory = std::function<std::unique_ptr<Clip>()>;
    using Answer = std::function<void()>;
    using Report = std::function<void(const std::string&)>;

    static constexpr const char* kSymbol = "AlertBox";
    static constexpr const char* kResetButton = "reset";
    static constexpr const char* kCancelButton = "cancel";

    AlertBox() = default;
    AlertBox(ClipFactory make, Answer onReset, Answer onCancel);
    // Leaves a dialog that is still shown on the display, inert (the display may be gone
    // already); close it first to take it down.
    ~AlertBox() override;
    AlertBox(const AlertBox&) = delete;
    AlertBox& operator=(const AlertBox&) = delete;

    // Makes the dialog with the library's symbol `AlertBox`. The library must outlive the
    // returned factory's use.
    static ClipFactory fromLibrary(const Library& library);
    // The first object named `name` below the dialog, depth first: how the dialog finds its
    // buttons, which may sit inside a group. nullptr when there is none.
    static DisplayObject* findButton(const Container& dialog, std::string_view name);

    void setFactory(ClipFactory make) { make_ = std::move(make); }
    void setAnswers(Answer onReset, Answer onCancel);
    // Where a dialog that cannot be made is told (the shell's trace, say).
    void setReport(Report report) { report_ = std::move(report); }

    // ResetDialog. A dialog still shown is closed first. When the dialog cannot be made or
    // lacks one of its buttons, nothing is shown, the fault is reported and the reset is
    // cancelled at once, so the player is never left without a way back.
    void show(Container& display) override;
    void close() override;

    bool shown() const { return clip_ != nullptr; }
    // The dialog on the display, or nullptr.
    Clip* clip() const { return clip_; }

  private:
    void wire(DisplayObject& button, bool confirm);
    void detach();
    void answer(bool confirm);

    ClipFactory make_;
    Answer onReset_;
    Answer onCancel_;
    Report report_;
    Container* display_ = nullptr;
    Clip* clip_ = nullptr;  // owned by display_ while shown
    DisplayObject* reset_ = nullptr;
    DisplayObject* cancel_ = nullptr;
    // Press handlers hold this weakly: once the AlertBox is gone they do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace wh
