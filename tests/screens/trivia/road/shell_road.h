#pragma once
// A player's road through the real game in the headless host: the shell with every screen a road
// passes (the intro, the home screen, the levels and the quizzes), a save written before it
// starts, and the presses and keys a player gives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "actors/game_classes.h"
#include "app/game_shell.h"
#include "runtime/device/trace.h"
#include "runtime/host/headless_host.h"
#include "screens/home/home_screen.h"
#include "screens/home/register_home.h"
#include "screens/level/level_registration.h"
#include "screens/trivia/trivia_registration.h"
#include "shell/intro_screen.h"
#include "shell/save_file.h"
#include "tests/support/scratch_dir.h"

namespace wh::test {

class ShellRoad {
  public:
    // Fills a packages folder for the road.
    using MakeRessources = std::function<void(const std::filesystem::path& root)>;

    // The game from the save `record` (written before the game starts) over the packages that
    // `make` puts in a scratch folder, or over the shipped packages when there is no `make`.
    ShellRoad(const std::string& stem, const SaveRecord& record, const MakeRessources& make = {})
        : scratch_(stem), host_(phone(), scratch_.path / "docs") {
        std::filesystem::path root = std::filesystem::path(WH_SOURCE_DIR) / "ressources";
        if (make) {
            root = scratch_.path / "ressources";
            std::filesystem::create_directories(root);
            make(root);
        }
        std::filesystem::create_directories(scratch_.path / "docs");
        SaveFile(scratch_.path / "docs").write(record, host_.trace());

        registerGameClasses(classes_);
        registerIntroScreen(screens_);
        registerHomeScreen(screens_, &host_.random());
        registerLevelScreen(screens_, host_.runtime());
        registerTriviaScreen(screens_, host_.runtime());
        ShellSetup setup;
        setup.ressourcesRoot = root;
        setup.classes = &classes_;
        setup.screens = &screens_;
        std::string error;
        game_ = GameShell::create(setup, host_.runtime().audio, error);
        EXPECT_NE(game_, nullptr) << error;
    }

    static DeviceFacts phone() {
        DeviceFacts facts;
        facts.screenWidth = 480;
        facts.screenHeight = 320;
        facts.cpuArchitecture = "ARM";
        return facts;
    }

    Shell& shell() { return game_->shell(); }
    HeadlessHost& host() { return host_; }
    // The game starts and comes to the front.
    void start() {
        host_.start(shell());
        host_.activate();
    }
    // The record in the save file, read aside: the game holds the folder's lock, and what the
    // reading says of it stays out of the game's trace.
    SaveRecord saved() {
        CapturingTrace aside;
        SaveFile::ReadResult r = SaveFile(scratch_.path / "docs").read(aside);
        EXPECT_TRUE(r.record.has_value());
        return r.record ? *r.record : SaveRecord{};
    }

    // Frames until a screen of type T is live and faded in (at most `limit`).
    template <class T>
    T* settle(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            auto* screen = dynamic_cast<T*>(shell().screen());
            if (screen && screen->APPSTATE == AppState::GAME_PLAY && !shell().fading())
                return screen;
            host_.step();
        }
        return nullptr;
    }
    // One frame of the game; a key going down (true) or up: what a player's steering sends.
    std::function<void()> frame() {
        return [this] { host_.step(); };
    }
    std::function<void(int, bool)> keys() {
        return [this](int code, bool down) {
            if (down) {
                host_.keyDown(code);
            } else {
                host_.keyUp(code);
            }
        };
    }
    // A mouse press and release where the button shows.
    void press(const Actor& button) {
        const Point p = button.localToGlobal({0, 0});
        host_.mouse(MouseKind::Down, p.x, p.y);
        host_.mouse(MouseKind::Up, p.x, p.y);
    }
    // A press, then frames until its press animation has run back.
    void tap(const Actor* button) {
        ASSERT_NE(button, nullptr);
        press(*button);
        for (int i = 0; i < 40 && button->playhead != 0; ++i) host_.step();
    }
    // The home screen's level page, then its load button on the newest level; the level chosen.
    int loadNewestLevel() {
        auto* home = settle<HomeScreen>();
        if (!home) return 0;
        for (int i = 0; i < 100 && home->view()._isMoving; ++i) host_.step();
        tap(home->view().BTN_play);
        for (int i = 0; i < 100 && home->view()._isMoving; ++i) host_.step();
        const int chosen = home->view().loadlevel;
        tap(home->view().BTN_load);
        return chosen;
    }

  private:
    ScratchDir scratch_;
    HeadlessHost host_;
    ClassRegistry classes_;
    ScreenRegistry screens_;
    std::unique_ptr<GameShell> game_;
};

}  // namespace wh::test
