#pragma once
// A scene screen (home, level, trivia) set up the way the shell sets it up: its first frame,
// then one set-up operation a frame, each asking for the next by its state; then shown.

#include <gtest/gtest.h>

#include "game/loaded_screen.h"

namespace wh::test {

inline void setUpLikeTheShell(SceneScreen& screen) {
    screen.start();
    ASSERT_EQ(screen.APPSTATE, AppState::GAME_REGISTER);
    screen.Register();
    ASSERT_EQ(screen.APPSTATE, AppState::GAME_RENDER);
    screen.Render();
    ASSERT_EQ(screen.APPSTATE, AppState::GAME_SETUP);
    screen.Setup();
    ASSERT_EQ(screen.APPSTATE, AppState::GAME_PLAY);
    screen.visible = true;  // the shell shows the screen once it is set up
}

}  // namespace wh::test
