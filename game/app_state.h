#pragma once
// The screen state: what a screen asks the shell for each frame (`APPSTATE`), and the shell's
// own state. They are the game's fixed texts ("GAME_PLAY", "HOME_LOAD", ...), held as enums named
// as the texts are; text is read and written only where it crosses a boundary (a trace, a test's
// message).

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace wh {

enum class AppState : std::uint8_t {
    None,  // nothing asked: the empty text
    INTRO,
    GAME_REGISTER,
    GAME_RENDER,
    GAME_SETUP,
    GAME_PLAY,
    GAME_SAVE,
    MUSIC_SET,
    HOME_LOAD,
    GAME_REPLAY,
    GAME_HOME,
    GAME_CONTINUE,
    HOME_EXIT,
    HOME_WEB,
    HOME_WEB_SCORE,
    HOME_WEB_INVITE,
    HOME_WEB_CLOSE,
    HOME_RESET,
};

// The shell's own state: none during a fade-out and while the next screen loads, "INTRO" while
// the intro runs, "GAME" while the home, a level or the trivia screen is live.
enum class ShellState : std::uint8_t { None, INTRO, GAME };

// The state's text; "" for None, "?" for a value outside the table.
std::string_view text(AppState state);
std::string_view text(ShellState state);
// The state of an exact text ("" is None); nothing for any other text.
std::optional<AppState> appStateFromText(std::string_view text);

std::ostream& operator<<(std::ostream& out, AppState state);
std::ostream& operator<<(std::ostream& out, ShellState state);

}  // namespace wh
