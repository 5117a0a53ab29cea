#pragma once
// The cover over every change of screen: the black curtain `blinds`, faded in whole tenths of
// opacity (exactly ten steps each way, whatever the frame rate), and the one-line status text
// `output` that shows over the emptied display while the next screen loads and sets itself up.

#include <memory>

#include "game/save_record.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace wh {

class ScreenFade {
  public:
    // Start-up: puts the status line on the shell's display: the shell package's own (its look,
    // place and first text) or, without one, a plain white line across the middle of the stage
    // reading "loading".
    void start(Container& display, std::unique_ptr<TextField> statusLine);
    // The curtain: an opaque black rectangle the size of the record's device screen, placed so
    // that it covers the whole screen. Off the display until a fade starts.
    void buildCurtain(const SaveRecord& mydat);

    // A fade-out from clear to black.
    void Transition_Cloud();
    // A fade-in from black to clear; the status line is hidden and emptied.
    void Transition_Clear();
    enum class Ended { Nothing, FadeOut, FadeIn };
    // The fade step, once a frame while a fade runs. At either end the curtain goes and the
    // display is ready; at the end of a fade-out the status line is raised and shown (the
    // caller then ends the old screen and loads the next), at the end of a fade-in it is emptied
    // and hidden.
    Ended Transition_Render();

    void setStatus(const char* text) { output_->text = text; }
    void hideStatus() { output_->visible = false; }
    void showStatus() { output_->visible = true; }

    // True while no fade runs (false from start-up to the end of the first fade).
    bool ready() const { return ready_; }
    bool fading() const { return fading_; }
    // The curtain's opacity in tenths (0..10).
    int tenths() const { return tenths_; }
    bool curtainShown() const { return curtainOnDisplay_ != nullptr; }
    // The curtain is built and no fade holds it: a new one may take its place.
    bool curtainIdle() const { return curtain_ != nullptr; }
    const Shape* curtain() const { return curtainOnDisplay_ ? curtainOnDisplay_ : curtain_.get(); }
    const TextField& statusLine() const { return *output_; }

  private:
    void curtainOnTop();
    void curtainOff();

    Container* display_ = nullptr;
    TextField* output_ = nullptr;
    std::unique_ptr<Shape> curtain_;     // while off the display
    Shape* curtainOnDisplay_ = nullptr;  // while a fade runs
    bool ready_ = false;
    bool fading_ = false;
    int tenths_ = 0;
    int increment_ = 0;
};

}  // namespace wh
