#pragma once
// The state of the actors whose form has one (the hero, the bomb), held as an enum named as the
// game's texts name it: "IDL" at rest or lit, "HRT" hurt, "DIE" dying or spent. An actor without
// a state holds `none` (the text ""). Text is written only for traces and messages.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string_view>

namespace wh {

enum class ActorState : std::uint8_t { none, IDL, HRT, DIE };

constexpr std::string_view text(ActorState state) {
    constexpr std::string_view texts[] = {"", "IDL", "HRT", "DIE"};
    const auto i = static_cast<std::size_t>(state);
    return i < std::size(texts) ? texts[i] : "?";
}

inline std::ostream& operator<<(std::ostream& out, ActorState state) {
    return out << '"' << text(state) << '"';
}

}  // namespace wh
