#pragma once
// One screen package at a time, from its load to its unload: the package is loaded by path and
// its screen taken over when the loader reports (the intro and the home screen once loaded
// completely, a level and the trivia screen once initialised), handed the save record and its
// level number, set up over three frames under the status line ("GAME_REGISTER",
// "GAME_RENDER", "GAME_SETUP"), then shown and faded in; at the next change it is ended and
// unloaded before anything else loads. The shell's own state says which kind of screen is live.

#include <functional>
#include <memory>
#include <string>

#include "game/loaded_screen.h"
#include "game/save_record.h"
#include "runtime/device/trace.h"
#include "runtime/display/container.h"
#include "shell/screen_fade.h"
#include "shell/screen_loader.h"

namespace wh {

class LoadSequence {
  public:
    enum class Want { Intro, Home, Level, Trivia };
    // Told of a load that failed, after it has been traced and unloaded: `message` says which
    // package and why. Without the intro or the home screen the game cannot go on.
    using FailedHandler = std::function<void(Want want, const std::string& message)>;

    LoadSequence(ScreenFade& fade, FailedHandler failed);
    ~LoadSequence();  // the screen has gone with the shell's display; its package goes now
    LoadSequence(const LoadSequence&) = delete;
    LoadSequence& operator=(const LoadSequence&) = delete;

    // Start-up: the loader, the display screens are put on, and the record they are handed.
    void start(ScreenLoader& loader, Container& display, SaveRecord& mydat, Trace& trace);

    // Loads the intro, the home screen, level `level` or the trivia screen that follows it
    // (1..62: the caller has checked it).
    void load(Want want, int level = 0);
    // Ends and unloads the current screen: the shell's own state none, the screen's End, off
    // the display, its package unloaded, the load and its path dropped.
    void Screen_Clear();
    // A fade-out has started: the shell's own state none, so the loop leaves the screen alone.
    void stopStepping() { ownState_ = ShellState::None; }

    // The three set-up frames of a home, level or trivia screen, one a frame, each with its
    // status text; the last shows the screen and starts the fade-in.
    void Register(SceneScreen& sc);
    void Render(SceneScreen& sc);
    void Setup(SceneScreen& sc);

    // The shell's own state: "", "INTRO" or "GAME".
    ShellState ownState() const { return ownState_; }
    LoadedScreen* screen() const { return screen_; }
    IntroContract* intro() const;
    SceneScreen* scene() const;
    // Whether a screen is loaded or loading.
    bool holding() const { return screen_ || mLoader_; }
    // The live screen's Setup has run: it can be paused and resumed.
    bool setupDone() const { return setupDone_; }
    // The path of the current load ("ressources/level_7"), empty when none.
    const std::string& currentRequest() const { return mRequest_; }
    // The number of the level loaded now; 0 when the current load is no level.
    int levelLoaded() const { return want_ == Want::Level ? loadLevel_ : 0; }

  private:
    void onReport(unsigned generation, bool complete);
    void onFailed(unsigned generation, const std::string& error);
    void takeOver(std::unique_ptr<LoadedScreen> screen);

    ScreenFade& fade_;
    FailedHandler failed_;
    ScreenLoader* loader_ = nullptr;
    Container* display_ = nullptr;
    SaveRecord* mydat_ = nullptr;
    Trace* trace_ = nullptr;

    std::unique_ptr<ScreenLoad> mLoader_;
    std::string mRequest_;
    LoadedScreen* screen_ = nullptr;
    ShellState ownState_ = ShellState::None;
    Want want_ = Want::Intro;
    int loadLevel_ = 0;        // level number of the current level or trivia load
    unsigned generation_ = 0;  // tells reports of an old load from the current one
    bool awaiting_ = false;    // a load runs and its screen has not been taken over yet
    bool setupDone_ = false;
};

}  // namespace wh
