#pragma once
// The wanderers' turn at their limits, one rule for the home map, the level and the old menu: a
// wanderer whose origin lies inside its area stops and draws one of its steps at random; it takes
// that step when the point one step away lies outside the area, and otherwise stands still this
// frame and draws again in the next. Outside its area it keeps its step. Areas are drawn shapes,
// tested point by point (hidden shapes too).

#include <cstddef>
#include <vector>

#include "runtime/display/container.h"

namespace wh {

// Whether a turn sets the wanderer's frame counter back to 1 (the level's turn does).
enum class TurnFrame { Kept, Restarted };

// Turns each wanderer of `mobile`, in order. `areaOf(wanderer)` names the shape it turns at
// (nullptr: none, it keeps its step); points are taken in `screen`'s coordinates. A wanderer
// offers `x`, `y`, `xstp`, `ystp`, `current`, its steps `direct`, `pick(n)` and `takeStep(step)`.
template <class Wanderer, class AreaOf>
void turnWanderers(const Container& screen, const std::vector<Wanderer*>& mobile, AreaOf areaOf,
                   TurnFrame frame = TurnFrame::Kept) {
    auto inside = [&screen](const DisplayObject& area, double px, double py) {
        const Point g = screen.localToGlobal({px, py});
        return area.hitTestPoint(g.x, g.y, true);
    };
    const std::size_t n = mobile.size();
    for (std::size_t i = 0; i < n; ++i) {
        Wanderer& w = *mobile[i];
        const DisplayObject* area = areaOf(w);
        if (!area || !inside(*area, w.x, w.y)) continue;
        w.xstp = 0;
        w.ystp = 0;
        if (frame == TurnFrame::Restarted) w.current = 1;
        if (w.direct.empty()) continue;
        const auto step =
            w.direct[static_cast<std::size_t>(w.pick(static_cast<int>(w.direct.size())))];
        if (!inside(*area, w.x + step.x, w.y + step.y)) w.takeStep(step);
    }
}

}  // namespace wh
