// A player's road through the real game in the headless host with the arrow keys: the intro,
// the home screen, its load button, level 1 herded to a win, the save file, and on.

#include <gtest/gtest.h>

#include <filesystem>

#include "actors/game_classes.h"
#include "app/game_shell.h"
#include "runtime/host/headless_host.h"
#include "screens/home/home_screen.h"
#include "screens/home/register_home.h"
#include "screens/level/level_registration.h"
#include "shell/intro_screen.h"
#include "shell/save_file.h"
#include "tests/screens/level/autopilot.h"
#include "tests/support/scratch_dir.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

// One pass through the whole game, each stage starting from what the stage before left. Every wait
// is a loop with a step limit, so a screen that never comes ends in a failed assertion and not in
// a hang.
TEST(LevelRoad, FromTheHomeLoadButtonToAWonLevelOne) {
    const test::ScratchDir scratch("wh-level-road");
    const fs::path& docs = scratch.path;
    // A save file left in the folder would change which level the home screen offers.
    fs::remove_all(docs);
    DeviceFacts phone;
    phone.screenWidth = 1280;
    phone.screenHeight = 720;
    phone.cpuArchitecture = "ARM";
    HeadlessHost host(phone, docs);
    ClassRegistry classes;
    registerGameClasses(classes);
    ScreenRegistry screens;
    registerIntroScreen(screens);
    registerHomeScreen(screens, &host.random());
    registerLevelScreen(screens, host.runtime());
    ShellSetup setup;
    setup.ressourcesRoot = fs::path(WH_SOURCE_DIR) / "ressources";
    // The setup holds plain pointers to both registries, so they are declared before the game and
    // outlive it.
    setup.classes = &classes;
    setup.screens = &screens;
    std::string error;
    auto game = GameShell::create(setup, host.runtime().audio, error);
    ASSERT_NE(game, nullptr) << error;
    Shell& shell = game->shell();
    host.start(shell);
    host.activate();

    // Takes either screen type, and a null pointer counts as not settled, so a failed cast can be
    // passed straight in.
    auto settled = [&](auto* screen) {
        return screen && screen->APPSTATE == AppState::GAME_PLAY && !shell.fading();
    };
    // Presses and releases at the button's own origin, then steps until its animation is at rest,
    // for at most 40 steps. A failed assertion in here leaves only the lambda, not the test.
    auto tap = [&](const Actor* button) {
        ASSERT_NE(button, nullptr);
        const Point p = button->localToGlobal({0, 0});
        host.mouse(MouseKind::Down, p.x, p.y);
        host.mouse(MouseKind::Up, p.x, p.y);
        for (int i = 0; i < 40 && button->playhead != 0; ++i) host.step();
    };
    HomeScreen* home = nullptr;
    for (int i = 0; i < 600; ++i) {
        // The screen is looked up again on every step, because the shell replaces it. The cast
        // gives null as long as another screen is showing.
        home = dynamic_cast<HomeScreen*>(shell.screen());
        if (settled(home) && !home->view()._isMoving) break;
        host.step();
    }
    ASSERT_NE(home, nullptr) << "the home screen never came";
    tap(home->view().BTN_play);
    for (int i = 0; i < 100 && home->view()._isMoving; ++i) host.step();
    EXPECT_EQ(home->view().loadlevel, 1);
    tap(home->view().BTN_load);

    LevelScreen* level = nullptr;
    for (int i = 0; i < 400; ++i) {
        level = dynamic_cast<LevelScreen*>(shell.screen());
        if (settled(level)) break;
        host.step();
    }
    ASSERT_TRUE(settled(level)) << "level 1 never came";
    EXPECT_EQ(level->req, "1");
    EXPECT_EQ(level->mydat->control, ControlMode::keys);

    // The pilot gets only a way to step the host and a way to press keys, so its moves take the
    // same path as a player's.
    Autopilot pilot(
        *level, [&host] { host.step(); },
        [&host](int code, bool down) {
            if (down) {
                host.keyDown(code);
            } else {
                host.keyUp(code);
            }
        });
    ASSERT_TRUE(pilot.penEverySheep({880, 130}));
    ASSERT_TRUE(level->view()._isWon);
    // Read at the moment of the win, before more frames run, so that the score counter and the
    // save file can be compared with it.
    const int left = level->view().clock->ticker_time;
    for (int i = 0; i < 80 && !level->view().panels.hud_pause->visible; ++i) host.step();
    EXPECT_TRUE(level->view().panels.hud_pause->visible);
    EXPECT_EQ(level->view().clock->ticker_score, left);

    // The shell wrote the win into the save file.
    SaveFile file(docs);
    SaveFile::ReadResult saved = file.read(host.trace());
    ASSERT_TRUE(saved.record.has_value());
    EXPECT_EQ(saved.record->avail, 2);
    // Entry 0 belongs to level 1 and keeps the time used, not the time left. With 2500 left, the
    // clock is 3500 and the score 2501.
    EXPECT_EQ(saved.record->level[0].clock, 6000 - left);
    EXPECT_EQ(saved.record->score, 1 + left);

    // Play goes on: the level is ended and unloaded.
    host.runFrames(10);
    tap(level->named("btn_play"));
    // From here the old pointer is only compared, never followed, since the level may already be
    // unloaded.
    for (int i = 0; i < 200 && shell.screen() == level; ++i) host.step();
    EXPECT_NE(shell.screen(), level);
    fs::remove_all(docs);
}

}  // namespace
}  // namespace wh::test
