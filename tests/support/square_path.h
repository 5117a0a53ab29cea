#pragma once
// Adds a closed axis-aligned square to a path, for tests of fills, fill rules and hit tests.

#include "runtime/display/shape.h"

namespace wh::test {

// A square from (x, y) with side `size`, wound clockwise (on screen, y down) or the other way.
inline void addSquare(Path& p, double x, double y, double size, bool clockwise) {
    p.moveTo(x, y);
    if (clockwise) {
        p.lineTo(x + size, y);
        p.lineTo(x + size, y + size);
        p.lineTo(x, y + size);
    } else {
        p.lineTo(x, y + size);
        p.lineTo(x + size, y + size);
        p.lineTo(x + size, y);
    }
    p.close();
}

}  // namespace wh::test
