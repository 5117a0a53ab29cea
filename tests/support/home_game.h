#pragma once
// The real game's intro and home screens, for tests that run the whole shell in a host: the
// actor classes and screen registry they need over the source tree's packages, and an
// application that drives the shell and then the test's own step once a frame.

#include <cstdint>
#include <filesystem>

#include "actors/actor_classes.h"
#include "actors/home_classes.h"
#include "app/game_shell.h"
#include "app/shell_driver.h"
#include "game/screen_registry.h"
#include "runtime/host/headless_host.h"
#include "screens/home/home_screen.h"
#include "screens/home/register_home.h"
#include "shell/intro_screen.h"

namespace wh::test {

// The seed of the home screen's wanderers in the window test and the headless run it is
// compared with.
inline constexpr uint64_t kHomeClickSeed = 25;

struct HomeGame {
    explicit HomeGame(Random* random,
                      std::filesystem::path ressources = std::filesystem::path(WH_SOURCE_DIR) /
                                                         "ressources") {
        registerActorClasses(classes);
        registerHomeClasses(classes);
        registerIntroScreen(screens);
        registerHomeScreen(screens, random);
        setup.ressourcesRoot = std::move(ressources);
        setup.classes = &classes;
        setup.screens = &screens;
    }
    HomeGame(const HomeGame&) = delete;
    HomeGame& operator=(const HomeGame&) = delete;

    ClassRegistry classes;
    ScreenRegistry screens;
    ShellSetup setup;
};

using wh::ShellDriver;

// A desktop whose screen is its window, of `window` size.
inline DeviceFacts desktopWindow(FrameSize window) {
    DeviceFacts d;
    d.screenWidth = window.width;
    d.screenHeight = window.height;
    d.cpuArchitecture = "x86_64";
    d.screenIsWindow = true;
    return d;
}

// The shell's home screen when it is live and at rest (set up, its camera still, no fade
// running), else nullptr.
inline HomeScreen* homeAtRest(Shell& shell) {
    auto* home = dynamic_cast<HomeScreen*>(shell.screen());
    const bool resting = home && home->APPSTATE == AppState::GAME_PLAY && !home->view()._isMoving &&
                         !shell.fading() && !home->view().BTN_rec;
    return resting ? home : nullptr;
}

// The home screen as the headless host draws it on `device` over the save folder `docs`, once
// it has been at rest for `quiet` frames (the first frame at rest counting as one). `random`
// drives its wanderers (nullptr: the host's). A 1 by 1 picture when the game did not start or
// the home screen never came to rest.
inline BitmapData headlessHome(const DeviceFacts& device, const std::filesystem::path& docs,
                               int quiet, Random* random = nullptr) {
    HeadlessHost host(device, docs);
    HomeGame parts(random ? random : &host.runtime().random);
    std::string error;
    auto game = GameShell::create(parts.setup, host.runtime().audio, error);
    if (!game) return BitmapData(1, 1, false);
    host.start(game->shell());
    host.activate();
    int resting = 0;
    for (int i = 0; i < 32 * 40 && resting < quiet; ++i) {
        host.step();
        resting = homeAtRest(game->shell()) ? resting + 1 : 0;
    }
    return resting == quiet ? host.composedFrame() : BitmapData(1, 1, false);
}

}  // namespace wh::test
