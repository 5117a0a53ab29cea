#pragma once
// The quiz's answer animations, `True_` (after a right answer) and `False_` (after a wrong one):
// fixed, never pressed, played once ("pA"). The trivia screen shows one and starts it from its
// first frame; when it has run, it hides itself, stops and asks its screen for the next question
// (`QA_set`), which the screen ignores once its quiz has ended.

#include <vector>

#include "actors/actor.h"

namespace wh {

class AnswerAnimation : public Actor {
  public:
    // `True_` and `False_`, one row each.
    static const std::vector<ActorKind>& kinds();

    AnswerAnimation(std::string classPrefix, const FormSpec& form)
        : Actor(std::move(classPrefix), form) {}

    void hit_release() override;
};

}  // namespace wh
