#pragma once
// What the home screen expects of its package, as checks a content tool can run: the named
// objects and their classes, the set symbols, the map's size against the widest supported
// screen, and wanderers that start off the barrier.

#include <string>
#include <vector>

namespace wh {

class Library;

// The widest screen the home map must cover, as width over height (2.2:1).
inline constexpr double kWidestAspect = 2.2;

// One line per fault found in the home package's library (empty when the content is sound).
std::vector<std::string> checkHomeContent(const Library& library);

}  // namespace wh
