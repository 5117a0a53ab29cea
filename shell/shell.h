#pragma once
// The host that stays loaded for the whole run: it starts the game, owns the save record and its
// file, keeps one screen package loaded at a time, fades between screens under a black curtain
// with a one-line status text, and drives the loaded screen once a frame through its APPSTATE.
// Four parts do that work, and the shell joins them: the save keeper (the record and its file),
// the fade (curtain and status line), the load sequence (one screen from its load to its unload)
// and the request router (what a screen's request leads to).
//
// Each frame runs, in this order: the web layer's events and the loader's reports (as if they
// had arrived between frames), the fade step (also in the background), then the screen-state
// loop (only while active).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/loaded_screen.h"
#include "game/save_record.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/host/application.h"
#include "runtime/input/input.h"
#include "shell/load_sequence.h"
#include "shell/music_loop.h"
#include "shell/request_router.h"
#include "shell/reset_dialog.h"
#include "shell/save_file.h"
#include "shell/save_keeper.h"
#include "shell/screen_fade.h"
#include "shell/screen_loader.h"
#include "shell/web_layer.h"

namespace wh {

struct ShellServices {
    ScreenLoader* loader = nullptr;      // required; must outlive the shell
    WebLayer* web = nullptr;             // nullptr: web views and the banner open nothing
    ResetDialog* resetDialog = nullptr;  // nullptr: "HOME_RESET" only empties the state
    // Makes the library sound `Music` at start-up; empty or returning nullptr: silent.
    std::function<std::shared_ptr<Sound>(Runtime&)> music;
    // The status line from the shell's own package (its look, place and first text); nullptr:
    // a plain white line across the middle of the stage reading "loading".
    std::unique_ptr<TextField> statusLine;
};

class Shell : public Application {
  public:
    explicit Shell(ShellServices services);
    ~Shell() override;

    // Application
    void start(Runtime& runtime) override;
    void frame() override;
    // Coming to the front: the device kept awake, the keys and the loop heard again, 32 frames
    // a second, and with a home, level or trivia screen live the music (if on) and the screen's
    // Resume, then the display shown. Going to the background: the device may sleep, keys and
    // loop detached, the music stopped, the live screen's Pause, 0.2 frames a second, the display
    // hidden. Each is heard only after the other (the first activation after start-up).
    void activate() override;
    void deactivate() override;

    // The screen-state loop: acts on at most one APPSTATE value of the loaded screen.
    void Loop();

    // Writes the save file (see SaveKeeper::writeSave). Returns whether the write succeeded.
    bool writeSave() { return saves_.writeSave(); }

    // Loading. Game_Start and Trivia_Start take a level number; one outside 1..62 goes home.
    void Intro_Start();
    void Home_Start();
    void Game_Start(int level);
    void Trivia_Start(int level);
    void Home_Exit();

    // The reset dialog's answers.
    void reset_game();
    void cancel_reset();

    // Key presses on the whole display, heard from start-up to the first deactivation and from
    // each activation to the next deactivation: the device's back, menu and search keys are
    // swallowed (returns true: their default action is cancelled), every other key passes on.
    bool _onKeyDown(int keyCode);
    bool listeningForKeys() const { return keys_.active(); }

    // A line on the game's trace (nothing before start-up).
    void traceLine(std::string_view text);

    // ---- What tests and the rest of the game look at ----
    SaveRecord& mydat() { return saves_.mydat(); }
    const SaveRecord& mydat() const { return saves_.mydat(); }
    SaveFile& saveFile() { return saves_.saveFile(); }
    bool savePending() const { return saves_.savePending(); }
    // The shell's own state: "", "INTRO" or "GAME".
    ShellState APPSTATE() const { return loads_.ownState(); }
    LoadedScreen* screen() const { return loads_.screen(); }
    bool ready() const { return fade_.ready(); }
    bool active() const { return active_; }
    bool fading() const { return fade_.fading(); }
    // The curtain's opacity in tenths (0..10).
    int fadeTenths() const { return fade_.tenths(); }
    bool curtainShown() const { return fade_.curtainShown(); }
    const Shape* curtain() const { return fade_.curtain(); }
    const TextField& statusLine() const { return fade_.statusLine(); }
    Container& display() const { return *display_; }
    bool webPanelOpen() const { return router_.webPanelOpen(); }
    bool resetDialogShown() const { return router_.resetDialogShown(); }
    bool setupDone() const { return loads_.setupDone(); }
    bool musicPlaying() const { return music_.playing(); }
    // The path of the current load ("ressources/level_7"), empty when none.
    const std::string& currentRequest() const { return loads_.currentRequest(); }
    // 0 after a normal exit; 1 when the home or intro package failed to load.
    int exitCode() const { return exitCode_; }
    const std::string& fatalError() const { return fatalError_; }

    static constexpr double kActiveFrameRate = 32;
    static constexpr double kBackgroundFrameRate = 0.2;

  private:
    // The rows of Loop that take more than a line.
    void introFrame();
    void setMusic();

    // A navigation state: the screen is left and, under a fade-out, `next` loads.
    void leave(LoadedScreen& screen, const NextScreen& next);
    // The fade step; at the end of a fade-out the old screen goes and the next one loads.
    void fadeStep();
    void runNext();
    // A level or the quiz that follows it; the banner shows only around levels.
    void loadForLevel(LoadSequence::Want want, int level);
    void loadFailed(LoadSequence::Want want, const std::string& message);
    // Between two screens: the record, the curtain and the display take the device's screen as
    // it is now (a desktop window resized since).
    void followDeviceScreen();
    void takeNewScreen();
    // The game cannot go on: `why` is traced and the game exits with code 1.
    void fail(const std::string& why);
    void listenForKeys();

    ShellServices services_;
    NoWebLayer noWeb_;
    WebLayer* web_;
    Runtime* rt_ = nullptr;
    Container* display_ = nullptr;

    SaveKeeper saves_;
    ScreenFade fade_;
    LoadSequence loads_;
    RequestRouter router_;
    NextScreen next_;  // what the running fade-out leads to

    MusicLoop music_;
    ListenerHandle keys_;  // _onKeyDown while it listens
    bool active_ = false;
    int exitCode_ = 0;
    std::string fatalError_;
};

}  // namespace wh
