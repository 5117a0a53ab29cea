/*
 * Turns a screen's request into a NextScreen value, a web panel call or a dialog call; acting on a
 * NextScreen is left to the caller. The navigation methods leave APPSTATE alone, while opening or
 * closing a panel and asking for a reset set it here. start() must run first, because the
 * fallbacks to home write through the trace pointer it stores.
 */
#include "shell/request_router.h"

#include <string>

#include "game/package_paths.h"

namespace wh {

void RequestRouter::start(Trace& trace) {
    trace_ = &trace;
    webOpen_ = false;
}

// ---------------------------------------------------------------------------------------------
// Navigation

NextScreen RequestRouter::replay(int levelLoaded) {
    if (levelLoaded != 0) return {NextScreen::Step::Game, levelLoaded, "reloading"};
    trace_->line("shell: nothing to replay; going home");
    return home();
}

NextScreen RequestRouter::chosenLevel(const SceneScreen& sc) {
    if (const auto n = levelFromPath(sc.game)) return {NextScreen::Step::Game, *n, "loading game"};
    trace_->line("shell: the home screen chose no level package (\"" + sc.game + "\"); going home");
    return home();
}

NextScreen RequestRouter::goOn(const SceneScreen& sc, const SaveRecord& mydat) {
    const auto n = parseLevelNumber(sc.req);
    if (!n) {
        trace_->line("shell: no level number to go on from (\"" + sc.req + "\"); going home");
        return home();
    }
    // The quiz comes before the next level: from level 5 with trivia unset this gives Trivia 5,
    // otherwise Game 6.
    if (!mydat.levelRecord(*n)->trivia) return {NextScreen::Step::Trivia, *n, "loading game"};
    // After the last level the game goes home.
    if (*n + 1 > kLevelCount) return home();
    return {NextScreen::Step::Game, *n + 1, "loading game"};
}

bool RequestRouter::levelExists(int level) {
    if (level >= 1 && level <= kLevelCount) return true;
    trace_->line("shell: there is no level " + std::to_string(level) + "; going home");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Web panels

void RequestRouter::openWeb(LoadedScreen& screen, AppState state,
                            const std::optional<ViewRect>& view) {
    webOpen_ = true;
    backToPlay(screen);
    if (state == AppState::HOME_WEB) {
        web_.openMakerPage(view);
    } else if (state == AppState::HOME_WEB_SCORE) {
        web_.score_init();
    } else {
        // Every state but the two above ends up here, so callers must pass only web states.
        web_.invite_init();
    }
}

void RequestRouter::closeWeb(LoadedScreen& screen) {
    webOpen_ = false;
    web_.closePanel();
    backToPlay(screen);
}

// ---------------------------------------------------------------------------------------------
// Reset dialog

void RequestRouter::askReset(SceneScreen& sc, Container& display) {
    // Done before the early return, so a repeated request is emptied too.
    emptyWhileAsking(sc);
    if (dialogShown_) return;
    dialogShown_ = true;
    if (dialog_) dialog_->show(display);
}

// Leaves APPSTATE empty; the caller must set it before the screen plays on.
void RequestRouter::closeResetDialog() {
    if (!dialogShown_) return;
    dialogShown_ = false;
    if (dialog_) dialog_->close();
}

}  // namespace wh
