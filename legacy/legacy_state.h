#pragma once
// The screen state of the two legacy screens (the prototype level and the old world-map menu):
// what a screen asks its host for each frame. Besides the shared texts they set "PAUSED",
// "GAME_QUIT", "MUSIC_ON" and "MUSIC_OFF", which the game's own screen states do not know, so the
// legacy screens keep a state of their own, named as the texts are.

#include <cstdint>
#include <ostream>
#include <string_view>

namespace wh {

enum class LegacyState : std::uint8_t {
    None,  // the empty text: nothing asked
    GAME_REGISTER,
    GAME_RENDER,
    GAME_SETUP,
    GAME_PLAY,
    PAUSED,
    GAME_HOME,
    GAME_REPLAY,
    GAME_CONTINUE,
    GAME_QUIT,
    HOME_LOAD,
    HOME_EXIT,
    HOME_WEB,
    MUSIC_ON,
    MUSIC_OFF,
};

// The state's text; "" for None.
std::string_view text(LegacyState state);
std::ostream& operator<<(std::ostream& out, LegacyState state);

// The states by which a screen asks its host to leave it ("GAME_HOME", "GAME_REPLAY",
// "GAME_CONTINUE", "GAME_QUIT", "HOME_LOAD", "HOME_EXIT").
bool leavesScreen(LegacyState state);

}  // namespace wh
