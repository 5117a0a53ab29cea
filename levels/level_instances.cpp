#include "levels/level_instances.h"

#include <string_view>

namespace wh {

const std::vector<LevelInstance>& levelInstances() {
    // The rows are made from levels/level_instances.json when the build is configured.
    static const std::vector<LevelInstance> all = {
#include "level_instance_rows.inc"
    };
    return all;
}

const std::vector<const char*>& barrierShapes() {
    static const std::vector<const char*> shapes = [] {
        for (const LevelInstance& named : levelInstances()) {
            if (std::string_view(named.name) == "barrier") return named.shapes;
        }
        return std::vector<const char*>{};
    }();
    return shapes;
}

}  // namespace wh
