// The legacy host with the real packages: the road a player takes from the old menu to a won
// prototype field and back, the host fields it writes, the music it plays and what it does on
// each state the screens set.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/legacy/legacy_run.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

using test::LegacyRun;

// The hero steps onto one sheep after another until the win panel opens.
void roundUpSheep(LegacyRun& run) {
    PrototypeLevelScreen& field = *run.legacy->level();
    // Each round places the hero on the first visible sheep that is not busy and runs one frame,
    // in which the field can count it. With no such sheep left the hero stays put and the frames
    // go on, so the panel still has time to open. The bound of 200 makes a field that is never won
    // fail at the caller's check instead of hanging.
    for (int tries = 0; tries < 200 && !field.view().scr_multi->visible; ++tries) {
        test::stepOntoASheep(field);
        run.host.step();
    }
}

TEST(LegacyRoad, FromTheMenuToAWonPrototypeFieldAndBack) {
    LegacyRun run;
    ASSERT_TRUE(run.menuPlaying());
    PrototypeMenuScreen* menu = run.legacy->menu();
    // A copy: its numbers stay as they were here, while its pointers reach live objects. So map
    // and the buttons are used through it further down, but xmap and loadlevel are read again from
    // menu->view().
    const PrototypeMenuView shown = menu->view();
    EXPECT_EQ(shown.loadlevel, 62);
    EXPECT_TRUE(run.host.audio().loopsPlaying() == std::vector<std::string>{"Music"});
    ASSERT_TRUE(run.panStopped());
    EXPECT_EQ(shown.map->x, shown.map_xmax);  // the home page: the map's top-left corner
    EXPECT_EQ(shown.map->y, shown.map_ymax);

    // To the level page, one level down, and load it.
    run.clickButton(*shown.BTN_play);
    // The pan has to be seen starting first. xmap is still 0 from the previous stop, so
    // panStopped() alone could return at once, before the map has moved.
    ASSERT_TRUE(run.until([&] { return menu->view().xmap != 0; }, 40));
    ASSERT_TRUE(run.panStopped());
    EXPECT_EQ(shown.map->x, shown.map_xmin);
    run.clickButton(*shown.BTN_minus);
    run.host.step();
    EXPECT_EQ(menu->view().loadlevel, 61);
    run.clickButton(*shown.BTN_load);
    // The field replaces the menu as the current screen, so the menu pointer is not used past this
    // point.
    ASSERT_TRUE(run.until([&] { return run.legacy->level() != nullptr; }, 60));
    EXPECT_EQ(run.legacy->chosenGame(), "ressources/level_61");
    EXPECT_TRUE(run.host.trace().contains("ressources/level_61"));
    EXPECT_TRUE(run.host.audio().loopsPlaying().empty());  // the menu's music went with it

    // The field waits behind its start panel, then plays.
    ASSERT_TRUE(run.levelReady());
    PrototypeLevelScreen* field = run.legacy->level();
    EXPECT_EQ(field->APPSTATE, LegacyState::PAUSED);
    EXPECT_TRUE(field->visible);
    // The click takes effect while it is dispatched: no frame runs between it and the checks.
    // scr_begin is null afterwards, so the panel can't be reached through the view again.
    run.click(*field->view().scr_begin->btn());
    EXPECT_EQ(field->APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_EQ(field->view().scr_begin, nullptr);
    EXPECT_TRUE(run.host.audio().loopsPlaying() == std::vector<std::string>{"Music"});

    roundUpSheep(run);
    const PrototypeLevelView won = field->view();
    ASSERT_TRUE(won.scr_multi->visible);
    EXPECT_EQ(won.scr_multi->choice, PanelChoice::win);
    EXPECT_EQ(won.sheep, PrototypeLevelScreen::kWinSheepLeft);
    EXPECT_EQ(field->APPSTATE, LegacyState::PAUSED);
    EXPECT_TRUE(run.host.audio().loopsPlaying().empty());

    // Going on leads back to the menu, which starts again at the highest level.
    run.click(*won.scr_multi->multi_btn());
    // This is another menu screen, so it is fetched from the host again. It stands at 62, the
    // highest level available, and not at the 61 picked earlier.
    ASSERT_TRUE(run.menuPlaying());
    EXPECT_EQ(run.legacy->menu()->view().loadlevel, 62);
    EXPECT_FALSE(run.host.exitRequested());
}

TEST(LegacyHost, WritesTheDeviceGeometryAndTheMenusFieldsKeepingTheLevelsIn1To62) {
    struct Case {
        DeviceFacts device;
        int avail;
        double scales;
        int screenW;
        int wantAvail;
    };
    // The scale fits a 480 by 320 stage. 1080x720 gives 1080/480 = 720/320 = 2.25. The upright
    // 720x1280 is taken on its side as 1280x720, where the height sets the limit: 720/320 = 2.25,
    // although the width would allow about 2.67. For the levels, 99 comes down to 62, 0 goes up to
    // 1 and 7 stays.
    for (const Case& c :
         {Case{{}, 99, 1.0, 480, 62}, Case{test::phone(1080, 720), 0, 2.25, 1080, 1},
          Case{test::phone(720, 1280), 7, 2.25, 1280, 7}}) {
        LegacyRun run(c.device, c.avail);
        ASSERT_TRUE(run.menuPlaying());
        const PrototypeMenuScreen* menu = run.legacy->menu();
        const LegacyGeometry g = menu->geometry();
        EXPECT_DOUBLE_EQ(g.scales, c.scales);
        EXPECT_EQ(g.screenW, c.screenW);
        EXPECT_EQ(g.screenH, c.screenW == 1280 ? 720 : int(320 * c.scales));
        // Half of the unscaled width of 480, so it is the same for each scale.
        EXPECT_EQ(g.centerX, 240);
        EXPECT_EQ(menu->view().avail, c.wantAvail);
        EXPECT_EQ(menu->view().loadlevel, c.wantAvail);
        EXPECT_TRUE(menu->view().musicON);
    }
}

TEST(LegacyHost, TheSpeakerSwitchesTheMusicAndTheMenuGoesOn) {
    LegacyRun run;
    ASSERT_TRUE(run.menuPlaying());
    ASSERT_TRUE(run.panStopped());
    PrototypeMenuScreen* menu = run.legacy->menu();
    run.clickButton(*menu->view().speaker);
    // The click only sets the state. The host acts on it in the next frame, stops the music and
    // puts the menu back into play.
    EXPECT_EQ(menu->APPSTATE, LegacyState::MUSIC_OFF);
    run.host.step();
    EXPECT_EQ(menu->APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_FALSE(run.legacy->musicPlaying());
    EXPECT_TRUE(run.host.audio().loopsPlaying().empty());
    // In the background and back: still off.
    run.host.deactivate();
    // Coming back to the foreground normally starts the loop again, so this shows that the
    // player's choice outlives the pause.
    run.host.activate();
    EXPECT_TRUE(run.host.audio().loopsPlaying().empty());
    run.clickButton(*menu->view().speaker);
    run.host.step();
    EXPECT_EQ(menu->APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_TRUE(run.host.audio().loopsPlaying() == std::vector<std::string>{"Music"});
}

TEST(LegacyHost, PausesAScreenOnlyOnceItIsReady) {
    LegacyRun run;
    run.host.step();  // Register
    ASSERT_EQ(run.legacy->menu()->APPSTATE, LegacyState::GAME_RENDER);
    run.host.deactivate();  // a pause now would stop the set-up
    EXPECT_EQ(run.legacy->menu()->APPSTATE, LegacyState::GAME_RENDER);
    run.host.step();  // nothing while in the background
    EXPECT_EQ(run.legacy->menu()->APPSTATE, LegacyState::GAME_RENDER);
    run.host.activate();
    // Reaching play proves that the set-up went on after the early trip to the background.
    ASSERT_TRUE(run.menuPlaying());
    run.host.deactivate();
    EXPECT_EQ(run.legacy->menu()->APPSTATE, LegacyState::PAUSED);
    EXPECT_TRUE(run.host.audio().loopsPlaying().empty());
    run.host.activate();
    EXPECT_EQ(run.legacy->menu()->APPSTATE, LegacyState::GAME_PLAY);
    EXPECT_TRUE(run.host.audio().loopsPlaying() == std::vector<std::string>{"Music"});
}

TEST(LegacyHost, ActsOnTheMenusRequestsToQuitAndForTheMakersPage) {
    LegacyRun run;
    ASSERT_TRUE(run.menuPlaying());
    PrototypeMenuScreen* menu = run.legacy->menu();
    // Setting the state by hand stands in for a button: the host looks only at APPSTATE when it
    // runs its frame.
    menu->APPSTATE = LegacyState::HOME_WEB;
    run.host.step();
    EXPECT_EQ(run.makerPages, 1);
    // Back in play, so the request is carried out once and not again on each frame.
    EXPECT_EQ(menu->APPSTATE, LegacyState::GAME_PLAY);
    menu->APPSTATE = LegacyState::HOME_EXIT;
    run.host.step();
    EXPECT_TRUE(run.host.exitRequested());
    // The screen is gone after the exit, so menu must not be read from here on.
    EXPECT_EQ(run.legacy->screen(), nullptr);
    EXPECT_EQ(run.legacy->exitCode(), 0);
}

TEST(LegacyHost, TheFieldsPanelLeadsHomeReplaysOrQuits) {
    struct Case {
        const char* button;
        bool level;  // the field again (else the menu)
        bool exit;
    };
    for (const Case& c : {Case{"home_btn", false, false}, Case{"replay_btn", true, false},
                          Case{"quit_btn", false, true}}) {
        LegacyRun run;
        ASSERT_TRUE(run.menuPlaying());
        run.legacy->menu()->APPSTATE = LegacyState::HOME_LOAD;
        ASSERT_TRUE(run.levelReady());
        PrototypeLevelScreen* field = run.legacy->level();
        // The start panel has to be clicked away before the options are opened, as the field is
        // paused behind it.
        run.click(*field->view().scr_begin->btn());
        run.click(*field->view().gear);  // the options
        const ProtoMultiPanel& panel = *field->view().scr_multi;
        ASSERT_TRUE(panel.visible);
        run.click(*panel.getChildByName(c.button));
        // This frame may replace the screen. field and panel can dangle after it, so the checks
        // below ask the host instead.
        run.host.step();
        EXPECT_EQ(run.host.exitRequested(), c.exit) << c.button;
        // After quitting there is neither a field nor a menu, so the two checks below would not
        // fit.
        if (c.exit) continue;
        EXPECT_EQ(run.legacy->level() != nullptr, c.level) << c.button;
        EXPECT_EQ(run.legacy->menu() != nullptr, !c.level) << c.button;
    }
}

TEST(LegacyHost, AFieldWhosePictureDoesNotLoadLeadsBackToTheMenu) {
    test::ScratchDir scratch("wh-legacy-root");
    const auto source = std::filesystem::path(WH_SOURCE_DIR) / "ressources";
    std::filesystem::create_directories(scratch.path);
    for (const char* package : {"legacy", "common", "level_0", "level1"})
        std::filesystem::copy(source / package, scratch.path / package,
                              std::filesystem::copy_options::recursive);
    // The menu stands at level 62, yet the field takes its picture from level1, so removing this
    // one file is enough to make the load fail.
    std::filesystem::remove(scratch.path / "level1" / "map.jpg");
    LegacyRun run({}, 62, scratch.path);
    ASSERT_TRUE(run.menuPlaying());
    run.legacy->menu()->APPSTATE = LegacyState::HOME_LOAD;
    // Waiting for the field first proves that it was really opened before the host fell back to
    // the menu.
    ASSERT_TRUE(run.until([&] { return run.legacy->level() != nullptr; }, 5));
    ASSERT_TRUE(run.menuPlaying());
    EXPECT_TRUE(run.host.trace().contains("map picture did not load"));
}

TEST(LegacyHost, WithoutItsMenuPackageTheGameEndsWithACode) {
    test::ScratchDir scratch("wh-legacy-empty");
    std::filesystem::create_directories(scratch.path);
    LegacyRun run({}, 62, scratch.path);
    // No frame has run yet: the exit is already requested while LegacyRun starts and activates the
    // host.
    EXPECT_TRUE(run.host.exitRequested());
    // Differs from the 0 of a player's own quit.
    EXPECT_EQ(run.legacy->exitCode(), 1);
    EXPECT_TRUE(run.host.trace().contains("ressources/level_0"));
}

}  // namespace
}  // namespace wh
