#pragma once
// The host that stays loaded for the whole run: it starts the game, owns the save record and its
// file, keeps one screen package loaded at a time, fades between screens under a black curtain
// with a one-line status text, and drives the loaded screen once a frame through its APPSTATE.
//
// Each frame runs, in this order: the web layer's events and the loader's reports (as if they
// had arrived between frames), the fade step (also in the background), then the screen-state
// loop (only while active).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/loaded_screen.h"
#include "game/save_record.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/host/application.h"
#include "runtime/input/input.h"
#include "shell/music_loop.h"
#include "shell/reset_dialog.h"
#include "shell/save_file.h"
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

    // Save record: build the defaults and write them, then complete; complete (control mode and
    // platform word) after a build or a read.
    void MYDAT_set();
    void MYDAT_add();
    // Writes the save file. A failure is traced and the next save point writes again; the old
    // file stays intact. A game that runs without saving (another game holds the save folder)
    // writes nothing and has nothing pending. Returns whether the write succeeded.
    bool writeSave();

    // Loading. Game_Start and Trivia_Start take a level number; one outside 1..62 goes home.
    void Intro_Start();
    void Home_Start();
    void Game_Start(int level);
    void Trivia_Start(int level);
    void Home_Exit();
    void Screen_Clear();

    // Fades.
    void Transition_Cloud();
    void Transition_Clear();
    void Transition_Render();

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
    SaveRecord& mydat() { return mydat_; }
    const SaveRecord& mydat() const { return mydat_; }
    SaveFile& saveFile() { return *saveFile_; }
    bool savePending() const { return savePending_; }
    // The shell's own state: "", "INTRO" or "GAME".
    ShellState APPSTATE() const { return ownState_; }
    LoadedScreen* screen() const { return screen_; }
    bool ready() const { return ready_; }
    bool active() const { return active_; }
    bool fading() const { return fading_; }
    // The curtain's opacity in tenths (0..10).
    int fadeTenths() const { return tenths_; }
    bool curtainShown() const { return curtainOnDisplay_ != nullptr; }
    const Shape* curtain() const { return curtainOnDisplay_ ? curtainOnDisplay_ : curtain_.get(); }
    const TextField& statusLine() const { return *output_; }
    Container& display() const { return *display_; }
    bool webPanelOpen() const { return webOpen_; }
    bool resetDialogShown() const { return dialogShown_; }
    bool setupDone() const { return setupDone_; }
    bool musicPlaying() const { return music_.playing(); }
    // The path of the current load ("ressources/level_7"), empty when none.
    const std::string& currentRequest() const { return mRequest_; }
    // 0 after a normal exit; 1 when the home or intro package failed to load.
    int exitCode() const { return exitCode_; }
    const std::string& fatalError() const { return fatalError_; }

    static constexpr const char* kPlatform = "mobile";
    static constexpr double kActiveFrameRate = 32;
    static constexpr double kBackgroundFrameRate = 0.2;

  private:
    enum class Next { Home, Game, Trivia, Exit };
    enum class Want { Intro, Home, Level, Trivia };

    // The rows of Loop that take more than a line or two.
    void introFrame();
    void replay();
    void openWeb(AppState state);
    void loadChosenLevel(SceneScreen& sc);
    void goOn(SceneScreen& sc);

    void buildCurtain();
    // Between two screens: the record, the curtain and the display take the device's screen as
    // it is now (a desktop window resized since).
    void followDeviceScreen();
    void takeNewScreen();
    void fadeOutTo(Next next, int level);
    void setStatus(const char* text) { output_->text = text; }
    void load(Want want, const std::string& path, int level);
    void onReport(unsigned generation, bool complete);
    void onFailed(unsigned generation, const std::string& error);
    void takeOver(std::unique_ptr<LoadedScreen> screen);
    void runNext();
    void curtainOnTop();
    void curtainOff();
    void closeDialog();
    void listenForKeys();
    IntroContract* intro() const;
    SceneScreen* scene() const;

    ShellServices services_;
    NoWebLayer noWeb_;
    WebLayer* web_;
    Runtime* rt_ = nullptr;

    SaveRecord mydat_;
    std::unique_ptr<SaveFile> saveFile_;
    bool savePending_ = false;
    std::string platform_;
    ShellState ownState_ = ShellState::None;

    Container* display_ = nullptr;
    TextField* output_ = nullptr;
    std::unique_ptr<Shape> curtain_;     // while off the display
    Shape* curtainOnDisplay_ = nullptr;  // while a fade runs
    MusicLoop music_;
    ListenerHandle keys_;  // _onKeyDown while it listens

    // The current load and its screen.
    std::unique_ptr<ScreenLoad> mLoader_;
    std::string mRequest_;
    LoadedScreen* screen_ = nullptr;
    Want want_ = Want::Intro;
    int loadLevel_ = 0;        // level number of the current level or trivia load
    unsigned generation_ = 0;  // tells reports of an old load from the current one
    bool awaiting_ = false;    // a load runs and its screen has not been taken over yet
    bool setupDone_ = false;

    // The running fade and what follows it.
    bool ready_ = false;
    bool fading_ = false;
    int tenths_ = 0;
    int increment_ = 0;
    Next doNext_ = Next::Home;
    int req_ = 0;

    bool active_ = false;
    bool webOpen_ = false;
    bool dialogShown_ = false;
    int exitCode_ = 0;
    std::string fatalError_;
};

}  // namespace wh
