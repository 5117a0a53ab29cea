/*
 * Turns a play mode into text through a table indexed by the enum's value.
 */
#include "actors/play_mode.h"

#include <array>

namespace wh {

namespace {

constexpr std::array<std::string_view, 4> kPlayModeTexts = {"pA", "pR", "rA", "rR"};
// Checks the length only (rR is 3, so 4 texts); the order must be kept by hand.
static_assert(static_cast<std::size_t>(PlayMode::rR) + 1 == kPlayModeTexts.size());

}  // namespace

std::string_view text(PlayMode mode) {
    const auto i = static_cast<std::size_t>(mode);
    return i < kPlayModeTexts.size() ? kPlayModeTexts[i] : "?";
}

std::ostream& operator<<(std::ostream& out, PlayMode mode) {
    return out << '"' << text(mode) << '"';
}

}  // namespace wh
