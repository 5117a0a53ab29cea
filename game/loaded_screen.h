#pragma once
// The contract between the shell and the one screen it has loaded. A screen is a display object
// (the shell puts it on its own display) whose text `APPSTATE` carries its requests: each frame
// the shell reads it once and acts on it (see shell.h). Screens never call the shell.

#include <string>

#include "game/app_state.h"
#include "runtime/display/container.h"

namespace wh {

struct SaveRecord;

enum class ScreenKind { Intro, Home, Level, Trivia };

class LoadedScreen : public Container {
  public:
    // What the screen asks the shell for; None means nothing.
    AppState APPSTATE = AppState::None;

    virtual ScreenKind kind() const = 0;
    // The screen's own start, run once by the shell when it takes the screen over, after it has
    // handed over `mydat` and `req`: the intro starts from its first frame and sets "INTRO",
    // the other screens set "GAME_REGISTER".
    virtual void start() = 0;
    // One frame of the screen's own work.
    virtual void Engine() = 0;
    // Releases everything (cached bitmaps, listeners) before the shell unloads the package.
    virtual void End() = 0;
};

// The intro: stepped every frame until `current` reaches `frames`.
class IntroContract : public LoadedScreen {
  public:
    ScreenKind kind() const override { return ScreenKind::Intro; }
    int current = 0;  // ticks done so far
    int frames = 64;  // length in ticks
};

// The home, level and trivia screens: set up over three frames through the scene pipeline.
class SceneScreen : public LoadedScreen {
  public:
    // The shell's record itself, shared for as long as the screen is loaded (never null once the
    // screen has been taken over).
    SaveRecord* mydat = nullptr;
    // Home screen: the package path of the chosen level ("ressources/level_7"), read on
    // "HOME_LOAD".
    std::string game;
    // Level screen: its level number as text ("7"); trivia screen: the number of the level just
    // played. Written at the take-over, read back on "GAME_CONTINUE".
    std::string req;

    // The scene pipeline: each sets the next state ("GAME_RENDER", "GAME_SETUP", "GAME_PLAY").
    virtual void Register() = 0;
    virtual void Render() = 0;
    virtual void Setup() = 0;
    // Called on deactivation and activation once `Setup` has run.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

}  // namespace wh
