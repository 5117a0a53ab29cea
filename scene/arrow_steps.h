#pragma once
// The step the held arrow keys ask for, one rule for the level's steering and the prototype's:
// each arrow held adds the speed on its axis (left and up negative), a held arrow's repeats add
// nothing, and an arrow let go gives its step back. Opposite arrows held together cancel.

#include <vector>

namespace wh {

struct ArrowSteps {
    int xstp = 0;           // stage units a frame, positive to the right
    int ystp = 0;           // positive downward
    std::vector<int> down;  // the arrow keys held, in the order pressed

    bool holds(int code) const;
    // Adds the step of arrow `code` at `speed` and counts it held; false, changing nothing, for a
    // key that is no arrow or is held already.
    bool pressArrow(int code, int speed);
    // Gives the step of a held arrow back; false, changing nothing, when `code` is not held.
    bool releaseArrow(int code, int speed);
};

}  // namespace wh
