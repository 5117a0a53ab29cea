/*
 * Turns states into their fixed texts and screen states back again, with one table indexed by the
 * enum's value serving both directions.
 */
#include "game/app_state.h"

#include <array>

namespace wh {

namespace {

constexpr std::array<std::string_view, 18> kAppStateTexts = {
    "",
    "INTRO",
    "GAME_REGISTER",
    "GAME_RENDER",
    "GAME_SETUP",
    "GAME_PLAY",
    "GAME_SAVE",
    "MUSIC_SET",
    "HOME_LOAD",
    "GAME_REPLAY",
    "GAME_HOME",
    "GAME_CONTINUE",
    "HOME_EXIT",
    "HOME_WEB",
    "HOME_WEB_SCORE",
    "HOME_WEB_INVITE",
    "HOME_WEB_CLOSE",
    "HOME_RESET",
};
// HOME_RESET is 17, so the table must hold 18 texts. This ties the size to the enum but not the
// order, which has to be kept by hand.
static_assert(static_cast<std::size_t>(AppState::HOME_RESET) + 1 == kAppStateTexts.size());

}  // namespace

std::string_view text(AppState state) {
    const auto i = static_cast<std::size_t>(state);
    return i < kAppStateTexts.size() ? kAppStateTexts[i] : "?";
}

std::string_view text(ShellState state) {
    switch (state) {
        case ShellState::None:
            return "";
        case ShellState::INTRO:
            return "INTRO";
        case ShellState::GAME:
            return "GAME";
    }
    return "?";
}

std::optional<AppState> appStateFromText(std::string_view word) {
    // An empty word matches entry 0 and gives None, which differs from the empty result for an
    // unknown word such as "?".
    for (std::size_t i = 0; i < kAppStateTexts.size(); ++i) {
        if (kAppStateTexts[i] == word) return static_cast<AppState>(i);
    }
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, AppState state) {
    return out << '"' << text(state) << '"';
}

std::ostream& operator<<(std::ostream& out, ShellState state) {
    return out << '"' << text(state) << '"';
}

}  // namespace wh
