#pragma once
// The state of the actors whose form has one (the hero, the bomb), held as an enum named as the
// game's texts name it: "IDL" at rest or lit, "HRT" hurt, "DIE" dying or spent. An actor without
// a state holds `none` (the text ""). Text is written only for traces and messages.

#include <cstdint>
#include <ostream>
#include <string_view>

namespace wh {

enum class ActorState : std::uint8_t { none, IDL, HRT, DIE };

constexpr std::string_view text(ActorState state) {
    switch (state) {
        case ActorState::none:
            return "";
        case ActorState::IDL:
            return "IDL";
        case ActorState::HRT:
            return "HRT";
        case ActorState::DIE:
            return "DIE";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, ActorState state) {
    return out << '"' << text(state) << '"';
}

}  // namespace wh
