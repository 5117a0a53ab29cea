/*
 * Keeps the summed step and the list of held keys in agreement, so a key's step is added once and
 * taken back once.
 */
#include "scene/arrow_steps.h"

#include <algorithm>

#include "runtime/input/input.h"

namespace wh {

bool ArrowSteps::holds(int code) const {
    return std::find(down.begin(), down.end(), code) != down.end();
}

bool ArrowSteps::pressArrow(int code, int speed) {
    const keys::Arrow a = keys::arrowStep(code);
    if (!a.any() || holds(code)) return false;
    xstp += a.dx * speed;
    ystp += a.dy * speed;
    down.push_back(code);
    return true;
}

bool ArrowSteps::releaseArrow(int code, int speed) {
    auto held = std::find(down.begin(), down.end(), code);
    if (held == down.end()) return false;
    const keys::Arrow a = keys::arrowStep(code);
    // The speed must match the one at the press: adding 4 and taking back 3 would leave 1.
    xstp -= a.dx * speed;
    ystp -= a.dy * speed;
    down.erase(held);
    return true;
}

}  // namespace wh
