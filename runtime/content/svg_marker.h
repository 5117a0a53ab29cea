#pragma once
// Where markers go on a path: every vertex (the start of each subpath, the end of each segment)
// with the direction a marker of orient="auto" takes there.

#include <vector>

#include "runtime/display/shape.h"

namespace wh::svg {

struct MarkerVertex {
    Point at;
    double angle = 0;  // degrees, clockwise from the x axis as y points down
};

// The vertices in path order: the first takes marker-start, the last marker-end, the others
// marker-mid. A vertex between two segments takes the mean of their directions; the start and
// end of a closed subpath take the mean of its closing and first segments.
std::vector<MarkerVertex> markerVertices(const Path& path);

}  // namespace wh::svg
