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

}  // namespace wh::test
