#pragma once
// The steering record `KEY`: the steps per frame the input asks for and the arrow keys held.

#include <string>
#include <vector>

#include "runtime/input/input.h"

namespace wh {

struct SteeringKey {
    int xstp = 0;  // stage units a frame, positive to the right
    int ystp = 0;  // positive downward
    // the key codes the handlers accept
    std::vector<int> keys{keys::Space, keys::Left, keys::Up, keys::Right, keys::Down};
    std::vector<int> down;  // arrow keys held, in the order pressed
    std::string side;       // facing asked for: "R", "L" or ""
};

}  // namespace wh
