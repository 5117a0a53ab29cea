/*
 * Turns a legacy screen state into its text and tells which states leave the screen, by table
 * lookup and switch alone.
 */
#include "legacy/legacy_state.h"

#include <array>

namespace wh {

namespace {

constexpr std::array<std::string_view, 15> kTexts = {
    "",          "GAME_REGISTER", "GAME_RENDER", "GAME_SETUP",    "GAME_PLAY",
    "PAUSED",    "GAME_HOME",     "GAME_REPLAY", "GAME_CONTINUE", "GAME_QUIT",
    "HOME_LOAD", "HOME_EXIT",     "HOME_WEB",    "MUSIC_ON",      "MUSIC_OFF",
};
// An enumerator's value is its index in kTexts, so both must keep the same order. This checks the
// length only, with MUSIC_OFF as the last enumerator: 14 + 1 == 15.
static_assert(static_cast<std::size_t>(LegacyState::MUSIC_OFF) + 1 == kTexts.size());

}  // namespace

std::string_view text(LegacyState state) {
    const auto i = static_cast<std::size_t>(state);
    // A value beyond the enumerators, such as 15, gives "?" instead of reading past the table.
    return i < kTexts.size() ? kTexts[i] : "?";
}

std::ostream& operator<<(std::ostream& out, LegacyState state) {
    return out << '"' << text(state) << '"';
}

bool leavesScreen(LegacyState state) {
    switch (state) {
        case LegacyState::GAME_HOME:
        case LegacyState::GAME_REPLAY:
        case LegacyState::GAME_CONTINUE:
        case LegacyState::GAME_QUIT:
        case LegacyState::HOME_LOAD:
        case LegacyState::HOME_EXIT:
            return true;
        default:
            return false;
    }
}

}  // namespace wh
