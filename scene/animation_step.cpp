/*
 * Advances an actor's frame counter by one step, letting the play mode first adjust the counter or
 * direction or call the release handler, and then shows the resulting frame.
 */
#include "scene/animation_step.h"

#include <algorithm>

#include "actors/actor.h"

namespace wh {

bool stepAnimation(Actor& a) {
    if (!a.visible || a.playhead == 0 || !a.zstp || a.zstp->empty()) return false;
    const int length = static_cast<int>(a.zstp->size());
    a.showFrame(nullptr);
    switch (a.player) {
        case PlayMode::pA:
            if (a.current >= length) a.hit_release();
            break;
        case PlayMode::pR:
            if (a.current >= length) {
                a.playhead = -1;
            } else if (a.playhead == -1 && a.current <= 1) {
                a.hit_release();
            }
            break;
        case PlayMode::rA:
            // The addition below follows, so with a `playhead` of 1 a five-frame set goes from 5
            // through 0 to 1.
            if (a.current >= length) a.current = 0;
            break;
        case PlayMode::rR:
            // The end is tested first: a one-frame set swings between 1 and 0, and clamping shows
            // its only frame both times.
            if (a.current >= length) {
                a.playhead = -1;
            } else if (a.current <= 1) {
                a.playhead = 1;
            }
            break;
    }
    a.current += a.playhead;
    // The handler may have switched sets; show the frame `current` names in the set it left.
    if (a.zstp && !a.zstp->empty()) {
        const int last = static_cast<int>(a.zstp->size()) - 1;
        a.showFrame((*a.zstp)[static_cast<size_t>(std::clamp(a.current - 1, 0, last))]);
    }
    return true;
}

}  // namespace wh
