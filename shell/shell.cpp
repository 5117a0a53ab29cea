#include "shell/shell.h"

#include <utility>

#include "runtime/input/input.h"

namespace wh {

Shell::Shell(ShellServices services)
    : services_(std::move(services)),
      web_(services_.web ? services_.web : &noWeb_),
      loads_(fade_, [this](LoadSequence::Want want,
                           const std::string& message) { loadFailed(want, message); }),
      router_(*web_, services_.resetDialog) {}

Shell::~Shell() {
    // The screen goes with the shell's display, before the load sequence unloads the package it
    // came from.
    if (rt_ && display_) rt_->stage.removeChild(display_);
    display_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void Shell::start(Runtime& runtime) {
    rt_ = &runtime;
    if (!services_.loader) {
        fail("Woolhaven cannot start: the shell has no screen loader");
        return;
    }
    // The stage is unscaled (one unit per device pixel, the design area centred) and drawn at
    // high quality: the hosts' compositor does both.
    auto display = std::make_unique<Container>();
    display->name = "shell";
    display_ = rt_->stage.addChild(std::move(display));
    fade_.start(*display_, std::move(services_.statusLine));
    saves_.open(runtime);
    loads_.start(*services_.loader, *display_, saves_.mydat(), rt_->trace);
    router_.start(rt_->trace);

    // The music channel starts empty: nothing plays until the first start.
    if (services_.music) music_.setSound(services_.music(runtime));
    Intro_Start();
    // The device keys are swallowed from now on; the activation handler is the host's call to
    // activate(), heard from now until the first activation.
    listenForKeys();

    fade_.buildCurtain(saves_.mydat());
    web_->attach(saves_.mydat(), [this] { return writeSave(); });
    web_->createAd();
}

void Shell::fail(const std::string& why) {
    fatalError_ = why;
    rt_->trace.line(fatalError_);
    exitCode_ = 1;
    rt_->lifecycle.exit();
}

// ---------------------------------------------------------------------------------------------
// The frame

void Shell::frame() {
    if (!display_) return;  // start-up failed
    web_->pump();
    services_.loader->poll();
    fadeStep();
    if (active_) Loop();
}

void Shell::Loop() {
    LoadedScreen* screen = loads_.screen();
    if (loads_.ownState() == ShellState::None || !screen) return;
    const AppState state = screen->APPSTATE;  // read once: one row per frame

    switch (state) {
        case AppState::INTRO:
            introFrame();
            return;
        case AppState::GAME_PLAY:
            if (fade_.ready()) screen->Engine();
            return;
        case AppState::GAME_HOME:
            leave(*screen, RequestRouter::home());
            return;
        case AppState::HOME_EXIT:
            leave(*screen, RequestRouter::exit());
            return;
        case AppState::GAME_REPLAY:
            leave(*screen, router_.replay(loads_.levelLoaded()));
            return;
        case AppState::MUSIC_SET:
            setMusic();
            [[fallthrough]];
        case AppState::GAME_SAVE:
            backToPlay(*screen);
            saves_.writeSave();
            return;
        case AppState::HOME_WEB:
        case AppState::HOME_WEB_SCORE:
        case AppState::HOME_WEB_INVITE:
            router_.openWeb(*screen, state, mydat().view);
            return;
        case AppState::HOME_WEB_CLOSE:
            router_.closeWeb(*screen);
            return;

        // The rows below use the scene screens' own members.
        case AppState::HOME_LOAD:
            if (SceneScreen* sc = loads_.scene()) leave(*sc, router_.chosenLevel(*sc));
            return;
        case AppState::GAME_CONTINUE:
            if (SceneScreen* sc = loads_.scene()) leave(*sc, router_.goOn(*sc, mydat()));
            return;
        case AppState::GAME_REGISTER:
            if (SceneScreen* sc = loads_.scene()) loads_.Register(*sc);
            return;
        case AppState::GAME_RENDER:
            if (SceneScreen* sc = loads_.scene()) loads_.Render(*sc);
            return;
        case AppState::GAME_SETUP:
            if (SceneScreen* sc = loads_.scene()) loads_.Setup(*sc);
            return;
        case AppState::HOME_RESET:
            if (SceneScreen* sc = loads_.scene()) router_.askReset(*sc, *display_);
            return;
        default:
            return;  // any other state is not the shell's business
    }
}

void Shell::introFrame() {
    IntroContract* in = loads_.intro();
    if (!in) return;
    fade_.hideStatus();
    if (in->current >= in->frames) {
        leave(*in, RequestRouter::introEnded());
        if (mydat().music) music_.start();
    } else {
        in->Engine();
    }
}

void Shell::setMusic() {
    if (mydat().music) {
        music_.start();
    } else {
        music_.stop();
    }
}

// ---------------------------------------------------------------------------------------------
// Changing screens

void Shell::leave(LoadedScreen& screen, const NextScreen& next) {
    emptyForLeaving(screen);
    if (next.status) fade_.setStatus(next.status);
    next_ = next;
    loads_.stopStepping();
    fade_.Transition_Cloud();
}

void Shell::fadeStep() {
    if (fade_.Transition_Render() != ScreenFade::Ended::FadeOut) return;
    loads_.Screen_Clear();
    runNext();
}

void Shell::runNext() {
    // The next screen is laid out for the device's screen as it is now: a desktop window may
    // have been resized or made fullscreen since the last one.
    followDeviceScreen();
    switch (next_.DoNext) {
        case NextScreen::Step::Home:
            Home_Start();
            break;
        case NextScreen::Step::Game:
            Game_Start(next_.req);
            break;
        case NextScreen::Step::Trivia:
            Trivia_Start(next_.req);
            break;
        case NextScreen::Step::Exit:
            Home_Exit();
            break;
    }
}

void Shell::followDeviceScreen() {
    // Only between two screens: the curtain is off the display, no screen is laid out.
    if (!fade_.curtainIdle() || !followScreen(mydat(), rt_->device)) return;
    takeNewScreen();
}

void Shell::takeNewScreen() {
    fade_.buildCurtain(mydat());
    rt_->lifecycle.useDeviceScreen();
}

void Shell::Intro_Start() {
    if (loads_.holding()) loads_.Screen_Clear();
    router_.closeResetDialog();
    loads_.load(LoadSequence::Want::Intro);
}

void Shell::Home_Start() {
    web_->hideAd();
    loads_.load(LoadSequence::Want::Home);
}

void Shell::Game_Start(int level) {
    loadForLevel(LoadSequence::Want::Level, level);
}

void Shell::Trivia_Start(int level) {
    loadForLevel(LoadSequence::Want::Trivia, level);
}

void Shell::loadForLevel(LoadSequence::Want want, int level) {
    if (!router_.levelExists(level)) {
        Home_Start();
        return;
    }
    if (want == LoadSequence::Want::Level) {
        web_->showAd();
    } else {
        web_->hideAd();
    }
    loads_.load(want, level);
}

void Shell::Home_Exit() {
    rt_->lifecycle.exit();
}

void Shell::loadFailed(LoadSequence::Want want, const std::string& message) {
    if (want == LoadSequence::Want::Intro || want == LoadSequence::Want::Home) {
        fail("Woolhaven cannot start: " + message);
        return;
    }
    fade_.setStatus("loading main");
    fade_.showStatus();
    Home_Start();
}

// ---------------------------------------------------------------------------------------------
// Activation

// The shell hears activation only while it is in the background (and from start-up to the first
// activation), and deactivation only while it is active: a repeated report of either is ignored,
// so nothing is resumed, paused or restarted twice.

void Shell::activate() {
    if (!display_ || active_) return;
    rt_->lifecycle.setKeepAwake(true);
    // No longer listening for activation; listening for keys and deactivation, and the loop
    // runs again from the next frame.
    active_ = true;
    listenForKeys();
    rt_->lifecycle.setFrameRate(kActiveFrameRate);
    if (loads_.ownState() == ShellState::GAME) {
        if (mydat().music) music_.start();
        // A screen not yet set up has nothing to resume (its Setup ends with its own Resume);
        // the home screen under the reset dialog stays paused until the dialog is answered.
        if (loads_.setupDone() && !router_.resetDialogShown()) {
            if (SceneScreen* sc = loads_.scene()) sc->Resume();
        }
    }
    display_->visible = true;
}

void Shell::deactivate() {
    if (!display_ || !active_) return;
    rt_->lifecycle.setKeepAwake(false);
    // Listening for activation again; no longer for deactivation or keys, and the loop stands
    // still. A running fade goes on at the background rate.
    active_ = false;
    keys_.reset();
    music_.stop();
    if (loads_.ownState() == ShellState::GAME && loads_.setupDone()) {
        if (SceneScreen* sc = loads_.scene()) sc->Pause();
    }
    rt_->lifecycle.setFrameRate(kBackgroundFrameRate);
    display_->visible = false;
}

void Shell::listenForKeys() {
    keys_ = rt_->input.addKeyDownListener([this](int keyCode) { return _onKeyDown(keyCode); });
}

bool Shell::_onKeyDown(int keyCode) {
    return keyCode == keys::Back || keyCode == keys::Menu || keyCode == keys::Search;
}

void Shell::traceLine(std::string_view text) {
    if (rt_) rt_->trace.line(text);
}

// ---------------------------------------------------------------------------------------------
// Reset dialog

// Both answers come from the dialog, which has detached its two buttons before it answers.

void Shell::reset_game() {
    if (!router_.resetDialogShown()) return;
    music_.stop();
    // Every running web flow ends here, so no late reply brings back what the reset erased.
    web_->resetConfirmed();
    // All progress goes; the geometry is measured again, and what follows is drawn for it.
    const ScreenGeometry before = mydat().geometry();
    saves_.MYDAT_set();
    if (fade_.curtainIdle() &&
        (before.screenW != mydat().screenW || before.screenH != mydat().screenH))
        takeNewScreen();
    // Ends and unloads the home screen at once, without a fade, takes the dialog down and loads
    // the intro. The new record has the music on: it starts again when the intro ends.
    Intro_Start();
}

void Shell::cancel_reset() {
    if (!router_.resetDialogShown()) return;
    if (SceneScreen* sc = loads_.scene()) {
        if (loads_.setupDone()) sc->Resume();
        backToPlay(*sc);
    }
    router_.closeResetDialog();
}

}  // namespace wh
