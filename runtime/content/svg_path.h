#pragma once
// SVG path data ("M 0 0 L 10 0 A 5 5 0 0 1 20 0 Z") and the basic shapes, turned into paths of
// lines and cubic Béziers. Quadratic curves and elliptical arcs become cubics.

#include <string>
#include <string_view>

#include "runtime/display/shape.h"

namespace wh::svg {

// Appends the path data to `out`. On a fault returns false with `error` set to
// "bad path data at '...'" quoting the text where reading stopped.
bool parsePathData(std::string_view data, Path& out, std::string& error);

// Appends an elliptical arc from the current point `from` to `to` as cubics (SVG arc rules:
// radii too small are scaled up, zero radii draw a line).
void appendArc(Path& out, Point from, double rx, double ry, double xAxisRotationDeg, bool largeArc,
               bool sweep, Point to);

// A rectangle with optional rounded corners (rx, ry already resolved and clamped).
void appendRect(Path& out, double x, double y, double w, double h, double rx, double ry);
void appendEllipse(Path& out, double cx, double cy, double rx, double ry);

}  // namespace wh::svg
