#pragma once
// `Screen_`: the quiz's question panel, fixed and never pressed. Each new question plays its idle
// set forward and back once ("pR"), from the frame it shows; it then stops on its first frame.
// The question is written into its text field `output`, a child of the placed panel that the
// trivia screen raises above the panel's frames.

#include <vector>

#include "actors/actor.h"

namespace wh {

class TextField;

class Screen_ : public Actor {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Screen_(const FormSpec& form);

    // The text field `output` placed on the panel; nullptr when the content gives none.
    TextField* output() const;
    // Puts `output` above every other child of the panel (its frames), so the question stays
    // on top while the panel plays.
    void raiseOutput();

    void hit_release() override;
};

}  // namespace wh
