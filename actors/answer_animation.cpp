/*
 * Defines two answer kinds sharing one play-once form, and ends a run by handing control to the
 * host.
 */
#include "actors/answer_animation.h"

#include "actors/actor_host.h"

namespace wh {

const std::vector<ActorKind>& AnswerAnimation::kinds() {
    static const std::vector<ActorKind> all = [] {
        FormSpec once;
        once.player = PlayMode::pA;
        once.fixed = true;
        return std::vector<ActorKind>{
            {"True_", "True_", {once}},    // a right answer
            {"False_", "False_", {once}},  // a wrong answer
        };
    }();
    return all;
}

void AnswerAnimation::hit_release() {
    // Hidden and stopped before the call, so whatever `QA_set` changes on this actor stands.
    visible = false;
    playhead = 0;
    if (host()) host()->QA_set();
}

}  // namespace wh
