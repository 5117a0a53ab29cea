#pragma once
// The `transform` attribute, and splitting a matrix into a display object's position, scale and
// rotation.

#include <string>
#include <string_view>

#include "runtime/display/display_object.h"
#include "runtime/display/geometry.h"

namespace wh::svg {

// matrix(), translate(), scale(), rotate() (with optional centre), skewX(), skewY(), in a list
// applied right to left as SVG does. False with `error` set on a fault; `out` then holds the
// transforms read before the fault (a last one missing only its ')' included).
bool parseTransform(std::string_view text, Matrix& out, std::string& error);

struct Placement {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
};

// Splits `m` into translate * rotate * scale. False when the matrix skews (its axes are not
// perpendicular), which a display object cannot show. A mirror goes into scaleX.
bool decompose(const Matrix& m, Placement& out);
void place(DisplayObject& object, const Placement& p);
// Splits any `m`, skewed ones too, into an outer placement that rotates and scales (its scales
// may differ, and a mirror goes into scaleY) and an inner one that only rotates: `m` is the outer
// placement's matrix times the inner's.
void decomposeSkewed(const Matrix& m, Placement& outer, Placement& inner);

}  // namespace wh::svg
