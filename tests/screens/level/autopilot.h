#pragma once
// The level tests steer the dog with the autopilot the level tools share.

#include "tools/levelbot/autopilot.h"

namespace wh::test {

using levelbot::Autopilot;
using levelbot::kCell;

}  // namespace wh::test
