#pragma once
// Which way an actor faces, held as an enum named as the game's texts name it: "L" as drawn, "R"
// mirrored. `none` (the text "") is the facing of an actor not yet set up, and of a steering
// step that asks for no side. Text is written only for traces and messages.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string_view>

namespace wh {

enum class Facing : std::uint8_t { none, L, R };

constexpr std::string_view text(Facing facing) {
    constexpr std::string_view texts[] = {"", "L", "R"};
    const auto i = static_cast<std::size_t>(facing);
    return i < std::size(texts) ? texts[i] : "?";
}

// Turns an actor (of either actor template) to `facing`: mirrored when its facing changes.
template <class Turning>
void turnTo(Turning& actor, Facing facing) {
    if (facing != actor.qstp) actor.mirror();
    actor.qstp = facing;
}

inline std::ostream& operator<<(std::ostream& out, Facing facing) {
    return out << '"' << text(facing) << '"';
}

}  // namespace wh
