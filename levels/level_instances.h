#pragma once
// The instances every level's stage places by name, as levels/level_instances.json lists them:
// the level screen finds them, the package checker holds each level package to them and the level
// generator places them, all from that one file.

#include <vector>

namespace wh {

struct LevelInstance {
    const char* name;
    const char* className;            // the class its symbol is bound to; "" for a plain clip
    std::vector<const char*> shapes;  // its named filled shapes (the barrier's)
    bool plain() const { return *className == '\0'; }
};

// In the file's order.
const std::vector<LevelInstance>& levelInstances();
// The named shapes of `barrier`: the walls, the pen and the flyers' limits.
const std::vector<const char*>& barrierShapes();

}  // namespace wh
