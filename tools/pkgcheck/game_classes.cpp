#include "tools/pkgcheck/game_classes.h"

namespace wh::pkgcheck {

void registerGameClasses(ClassRegistry&) {}

}  // namespace wh::pkgcheck
