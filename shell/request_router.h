#pragma once
// What the shell does for a screen's request: which screen follows a navigation state and the
// status text over the change (a level number from a screen is checked to be one of 1..62, else
// the game goes home), the web panels over the home screen, and the reset dialog. Here too are
// the shell's answers to a request, its only writes to a screen's APPSTATE.

#include <optional>

#include "game/loaded_screen.h"
#include "game/save_record.h"
#include "runtime/device/trace.h"
#include "runtime/display/container.h"
#include "shell/reset_dialog.h"
#include "shell/web_layer.h"

namespace wh {

// The request is done and the screen plays on: "GAME_PLAY".
inline void backToPlay(LoadedScreen& screen) {
    screen.APPSTATE = AppState::GAME_PLAY;
}
// The screen is being left, a fade-out to the next one follows: empty, so it asks nothing more.
inline void emptyForLeaving(LoadedScreen& screen) {
    screen.APPSTATE = AppState::None;
}
// The reset dialog waits for the player's answer: empty, so the screen under it is not stepped.
inline void emptyWhileAsking(LoadedScreen& screen) {
    screen.APPSTATE = AppState::None;
}

// What follows a fade-out: the step `DoNext`, the level number `req` it is given (Game_Start's
// level, or the level whose quiz Trivia_Start shows), and the status text over the change.
struct NextScreen {
    enum class Step { Home, Game, Trivia, Exit };
    Step DoNext = Step::Home;
    int req = 0;
    const char* status = nullptr;  // nullptr: none of its own, the line keeps what it holds
};

class RequestRouter {
  public:
    // `dialog` may be nullptr: "HOME_RESET" then only empties the screen's state.
    RequestRouter(WebLayer& web, ResetDialog* dialog) : web_(web), dialog_(dialog) {}

    // Start-up: no web panel is open.
    void start(Trace& trace);

    // The navigation states and the end of the intro.
    static NextScreen introEnded() { return {NextScreen::Step::Home, 0, nullptr}; }
    static NextScreen home() { return {NextScreen::Step::Home, 0, "loading main"}; }
    static NextScreen exit() { return {NextScreen::Step::Exit, 0, nullptr}; }
    // "GAME_REPLAY": the level loaded now (0: the current load is no level, so home).
    NextScreen replay(int levelLoaded);
    // "HOME_LOAD": the level whose package path the home screen chose in its `game`.
    NextScreen chosenLevel(const SceneScreen& home);
    // "GAME_CONTINUE" from the level or the quiz of level `req`: its quiz when that is unplayed,
    // else the level after it; home after the last level.
    NextScreen goOn(const SceneScreen& sc, const SaveRecord& mydat);
    // Whether `level` is one of 1..62; any other is traced (the caller goes home).
    bool levelExists(int level);

    // "HOME_WEB", "HOME_WEB_SCORE", "HOME_WEB_INVITE": the screen plays on under the maker's
    // page at `view`, the social score flow or the invite dialog.
    void openWeb(LoadedScreen& screen, AppState state, const std::optional<ViewRect>& view);
    // "HOME_WEB_CLOSE": the open web view (if any) goes and the score flow's next steps do
    // nothing.
    void closeWeb(LoadedScreen& screen);
    bool webPanelOpen() const { return webOpen_; }

    // "HOME_RESET": the dialog on top of `display` (once, however often it is asked for).
    void askReset(SceneScreen& home, Container& display);
    // Takes the dialog down, if shown.
    void closeResetDialog();
    bool resetDialogShown() const { return dialogShown_; }

  private:
    WebLayer& web_;
    ResetDialog* dialog_;
    Trace* trace_ = nullptr;
    bool webOpen_ = false;
    bool dialogShown_ = false;
};

}  // namespace wh
