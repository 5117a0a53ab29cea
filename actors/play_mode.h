#pragma once
// How an actor plays its current animation set, named as the game's texts name it: "pA" plays
// once forward and releases, "pR" plays forward and back and releases, "rA" wraps for ever, "rR"
// turns at both ends for ever.

#include <iosfwd>
#include <string_view>

namespace wh {

enum class PlayMode { pA, pR, rA, rR };

// The mode's text ("pA", "pR", "rA", "rR"), for traces and messages.
std::string_view playModeText(PlayMode mode);

// Whether the mode plays its set once and then releases ("pA", "pR").
constexpr bool playsOnce(PlayMode mode) {
    return mode == PlayMode::pA || mode == PlayMode::pR;
}

// Writes the mode's text.
std::ostream& operator<<(std::ostream& out, PlayMode mode);

}  // namespace wh
