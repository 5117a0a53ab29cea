#pragma once
// Which way an actor faces, held as an enum named as the game's texts name it: "L" as drawn, "R"
// mirrored. `none` (the text "") is the facing of an actor not yet set up, and of a steering
// step that asks for no side. Text is written only for traces and messages.

#include <cstdint>
#include <ostream>
#include <string_view>

namespace wh {

enum class Facing : std::uint8_t { none, L, R };

constexpr std::string_view text(Facing facing) {
    switch (facing) {
        case Facing::none:
            return "";
        case Facing::L:
            return "L";
        case Facing::R:
            return "R";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, Facing facing) {
    return out << '"' << text(facing) << '"';
}

}  // namespace wh
