#pragma once
// Viewports: the `viewBox` and `preserveAspectRatio` attributes, and the map they make from a
// box of user units onto a viewport.

#include <string>
#include <string_view>

#include "runtime/display/geometry.h"

namespace wh::svg {

struct ViewBox {
    double x = 0, y = 0, width = 0, height = 0;
};

struct AspectRatio {
    enum class Align { None, Min, Mid, Max };
    Align alignX = Align::Mid, alignY = Align::Mid;
    bool slice = false;  // cover the viewport (and overflow it) instead of fitting inside
};

// "minx miny width height"; false on anything else, or a width or height that is not positive.
bool parseViewBox(std::string_view text, ViewBox& out);
// "[defer] <align> [meet|slice]"; false on anything else.
bool parsePreserveAspectRatio(std::string_view text, AspectRatio& out);

// The map from the view box onto the viewport (0, 0, width, height).
Matrix viewBoxTransform(const ViewBox& box, const AspectRatio& ratio, double width, double height);

}  // namespace wh::svg
