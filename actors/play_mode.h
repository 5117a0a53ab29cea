#pragma once
// How an actor plays its current animation set, held as an enum named as the game's texts name
// it: "pA" plays once forward and releases, "pR" plays forward and back and releases, "rA" wraps
// for ever, "rR" turns at both ends for ever. Text is written only for traces and messages.

#include <cstdint>
#include <ostream>
#include <string_view>

namespace wh {

enum class PlayMode : std::uint8_t { pA, pR, rA, rR };

// Whether the mode plays its set once and then releases ("pA", "pR").
constexpr bool playsOnce(PlayMode mode) {
    return mode == PlayMode::pA || mode == PlayMode::pR;
}

// The mode's text ("pA", "pR", "rA", "rR"); "?" for a value outside the table.
std::string_view text(PlayMode mode);

std::ostream& operator<<(std::ostream& out, PlayMode mode);

}  // namespace wh
