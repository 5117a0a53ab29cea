// A player's road through the real game in the headless host, frame by frame: the intro, the
// home screen, stepping to level 3 and loading it; from a packages folder without levels the
// load fails and the game comes back home, the save file untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "actors/actor_classes.h"
#include "actors/home_classes.h"
#include "app/game_shell.h"
#include "game/screen_registry.h"
#include "runtime/host/headless_host.h"
#include "screens/home/home_screen.h"
#include "screens/home/register_home.h"
#include "shell/intro_screen.h"
#include "shell/save_file.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Road {
    Road() : docs(scratch.path), host({}, docs) {}

    test::ScratchDir scratch{"wh-home-road"};

    HomeScreen* home() const {
        return game ? dynamic_cast<HomeScreen*>(game->shell().screen()) : nullptr;
    }
    // Runs frames until the home screen is live and its camera has stopped (at most `limit`).
    HomeScreen* runToHome(int limit) {
        for (int i = 0; i < limit; ++i) {
            HomeScreen* h = home();
            if (h && h->APPSTATE == AppState::GAME_PLAY && !h->view()._isMoving &&
                !game->shell().fading())
                return h;
            host.step();
        }
        return nullptr;
    }
    // A tap on the object where it shows on the stage, then frames until its animation is done.
    void tap(const Actor* button) {
        ASSERT_NE(button, nullptr);
        const Point p = button->localToGlobal({0, 0});
        host.mouse(MouseKind::Down, p.x, p.y);
        host.mouse(MouseKind::Up, p.x, p.y);
        for (int i = 0; i < 40 && button->playhead != 0; ++i) host.step();
    }

    fs::path docs;
    HeadlessHost host;
    ClassRegistry classes;
    ScreenRegistry screens;
    std::unique_ptr<GameShell> game;
};

// A packages folder holding copies of the packages the road passes through, and no level.
fs::path packagesWithoutLevels(const fs::path& folder) {
    fs::create_directories(folder);
    for (const char* name : {"shell", "intro", "home", "common"}) {
        fs::copy(fs::path(WH_SOURCE_DIR) / "ressources" / name, folder / name,
                 fs::copy_options::recursive);
    }
    return folder;
}

TEST(HomeRoad, IntroHomeStepToLevelThreeLoadMissingLevelAndHomeAgain) {
    Road road;
    fs::remove_all(road.docs);
    const test::ScratchDir packages("wh-home-road-packages");
    // A player who has unlocked three levels.
    {
        SaveFile file(road.docs);
        SaveRecord record = buildDefaultRecord(road.host.runtime().device);
        record.avail = 3;
        ASSERT_TRUE(file.write(record, road.host.trace()));
    }
    const fs::path saveFile = road.docs / "Woolhaven" / "dat.file";
    const std::string savedBefore = contents(saveFile);
    ASSERT_FALSE(savedBefore.empty());

    registerActorClasses(road.classes);
    registerHomeClasses(road.classes);
    registerIntroScreen(road.screens);
    registerHomeScreen(road.screens, &road.host.random());
    ShellSetup setup;
    setup.ressourcesRoot = packagesWithoutLevels(packages.path / "ressources");
    setup.classes = &road.classes;
    setup.screens = &road.screens;
    std::string error;
    road.game = GameShell::create(setup, road.host.runtime().audio, error);
    ASSERT_NE(road.game, nullptr) << error;
    road.host.start(road.game->shell());
    road.host.activate();

    HomeScreen* home = road.runToHome(400);
    ASSERT_NE(home, nullptr) << "the home screen never came";
    EXPECT_EQ(home->view().loadlevel, 3);

    // Home page -> level page; step down to 1, then up to 3 again (wrapping past 3 to 1).
    road.tap(home->view().BTN_play);
    ASSERT_EQ(road.runToHome(100), home);
    road.tap(home->view().BTN_plus);  // 3 -> 1 (wraps)
    EXPECT_EQ(home->view().loadlevel, 1);
    road.tap(home->view().BTN_plus);
    road.tap(home->view().BTN_plus);
    EXPECT_EQ(home->view().loadlevel, 3);
    road.tap(home->view().BTN_load);
    EXPECT_EQ(home->game, "ressources/level_3");

    // The shell fades out, fails to find the level package and goes home again.
    int frames = 0;
    while (road.home() && frames < 100) {
        road.host.step();
        ++frames;
    }
    ASSERT_EQ(road.home(), nullptr) << "the first home screen was never unloaded";
    home = nullptr;
    HomeScreen* again = road.runToHome(400);
    ASSERT_NE(again, nullptr) << "the game did not come back home";
    EXPECT_EQ(again->view().loadlevel, 3);
    EXPECT_EQ(contents(saveFile), savedBefore);
    EXPECT_FALSE(road.host.exitRequested());
    // The shell said why it came back; nothing else went wrong on the way.
    EXPECT_TRUE(road.host.trace().contains("level_3"));
    EXPECT_EQ(road.host.trace().lines().size(), 1u);
}

}  // namespace
}  // namespace wh
