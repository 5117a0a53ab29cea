#include "shell/shell.h"

#include <cmath>
#include <utility>

#include "runtime/input/input.h"

namespace wh {

namespace {

constexpr const char* kStatusInitial = "loading";

double rounded(double v) {
    return std::floor(v + 0.5);
}

}  // namespace

Shell::Shell(ShellServices services)
    : services_(std::move(services)), web_(services_.web ? services_.web : &noWeb_) {}

Shell::~Shell() {
    // The screen goes with the shell's display, before the package it came from is unloaded.
    screen_ = nullptr;
    if (rt_ && display_) rt_->stage.removeChild(display_);
    display_ = nullptr;
    if (mLoader_) mLoader_->unload();
}

// ---------------------------------------------------------------------------------------------
// Start-up

void Shell::start(Runtime& runtime) {
    rt_ = &runtime;
    if (!services_.loader) {
        fatalError_ = "Woolhaven cannot start: the shell has no screen loader";
        rt_->trace.line(fatalError_);
        exitCode_ = 1;
        rt_->lifecycle.exit();
        return;
    }
    // The stage is unscaled (one unit per device pixel, the design area centred) and drawn at
    // high quality: the hosts' compositor does both.
    auto display = std::make_unique<Container>();
    display->name = "shell";
    display_ = rt_->stage.addChild(std::move(display));

    std::unique_ptr<TextField> output = std::move(services_.statusLine);
    if (!output) {
        output = std::make_unique<TextField>();
        output->text = kStatusInitial;
        output->format.size = 14;
        output->format.color = 0xFFFFFFFF;
        output->format.align = TextAlign::Center;
        output->width = kStageWidth;
        output->height = 24;
        output->x = 0;
        output->y = kStageHeight * 0.5 - 12;
    }
    output->name = "output";
    output->visible = true;
    output_ = display_->addChild(std::move(output));

    platform_ = kPlatform;
    saveFile_ = std::make_unique<SaveFile>(rt_->lifecycle.documentsFolder());
    if (!saveFile_->exists()) {
        MYDAT_set();
    } else {
        SaveFile::ReadResult read = saveFile_->read(rt_->trace);
        if (read.status == SaveFile::ReadStatus::Read) {
            mydat_ = std::move(*read.record);
            // The screens lay themselves out for the screen the record names: the one in use
            // now, not the one the record was saved on.
            followScreen(mydat_, rt_->device);
            MYDAT_add();
        } else {
            // A damaged file has been set aside; start as on a first start.
            MYDAT_set();
        }
    }

    ownState_ = ShellState::None;
    // The music channel starts empty: nothing plays until the first start.
    if (services_.music) music_.setSound(services_.music(runtime));
    Intro_Start();
    // The device keys are swallowed from now on; the activation handler is the host's call to
    // activate(), heard from now until the first activation.
    listenForKeys();
    webOpen_ = false;

    buildCurtain();

    web_->attach(mydat_, [this] { return writeSave(); });
    web_->createAd();
}

void Shell::buildCurtain() {
    curtain_ = Shape::rectangle(0, 0, mydat_.screenW, mydat_.screenH, Paint::solid(0xFF000000));
    curtain_->name = "blinds";
    curtain_->x = rounded((mydat_.stageW - mydat_.screenW) / 2.0);
    curtain_->y = rounded((mydat_.stageH - mydat_.screenH) / 2.0);
}

void Shell::followDeviceScreen() {
    // Only between two screens: the curtain is off the display, no screen is laid out.
    if (curtainOnDisplay_ || !followScreen(mydat_, rt_->device)) return;
    takeNewScreen();
}

void Shell::takeNewScreen() {
    buildCurtain();
    rt_->lifecycle.useDeviceScreen();
}

// ---------------------------------------------------------------------------------------------
// Save record

void Shell::MYDAT_set() {
    const ScreenGeometry before = mydat_.geometry();
    mydat_ = buildDefaultRecord(rt_->device);
    writeSave();
    MYDAT_add();
    // A reset measures the screen again: what follows is drawn for it.
    if (curtain_ && (before.screenW != mydat_.screenW || before.screenH != mydat_.screenH))
        takeNewScreen();
}

void Shell::MYDAT_add() {
    const ControlChoice choice = completeRecord(mydat_, rt_->device, platform_);
    if (choice.touchPoints) rt_->input.setTouchPointMode(true);
}

bool Shell::writeSave() {
    const bool ok = saveFile_->write(mydat_, rt_->trace);
    // A game that runs without saving has nothing pending: its writes never reach the file.
    savePending_ = !ok && saveFile_->saving();
    if (savePending_) rt_->trace.line("save file: the next save point writes again");
    return ok;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Shell::frame() {
    if (!display_) return;  // start-up failed
    web_->pump();
    services_.loader->poll();
    if (fading_) Transition_Render();
    if (active_) Loop();
}

IntroContract* Shell::intro() const {
    return dynamic_cast<IntroContract*>(screen_);
}
SceneScreen* Shell::scene() const {
    return dynamic_cast<SceneScreen*>(screen_);
}

void Shell::Loop() {
    if (ownState_ == ShellState::None || !screen_) return;
    const AppState state = screen_->APPSTATE;  // read once: one row per frame

    switch (state) {
        case AppState::INTRO:
            introFrame();
            return;
        case AppState::GAME_PLAY:
            if (ready_) screen_->Engine();
            return;
        case AppState::GAME_HOME:
            screen_->APPSTATE = AppState::None;
            setStatus("loading main");
            fadeOutTo(Next::Home, 0);
            return;
        case AppState::HOME_EXIT:
            screen_->APPSTATE = AppState::None;
            fadeOutTo(Next::Exit, 0);
            return;
        case AppState::MUSIC_SET:
            if (mydat_.music) {
                music_.start();
            } else {
                music_.stop();
            }
            [[fallthrough]];
        case AppState::GAME_SAVE:
            screen_->APPSTATE = AppState::GAME_PLAY;
            writeSave();
            return;
        case AppState::GAME_REPLAY:
            replay();
            return;
        case AppState::HOME_WEB:
        case AppState::HOME_WEB_SCORE:
        case AppState::HOME_WEB_INVITE:
            openWeb(state);
            return;
        case AppState::HOME_WEB_CLOSE:
            webOpen_ = false;
            web_->closePanel();
            screen_->APPSTATE = AppState::GAME_PLAY;
            return;
        default:
            break;
    }

    // The rows below use the scene screens' own members.
    SceneScreen* sc = scene();
    if (!sc) return;
    switch (state) {
        case AppState::HOME_LOAD:
            loadChosenLevel(*sc);
            return;
        case AppState::GAME_CONTINUE:
            goOn(*sc);
            return;
        case AppState::GAME_REGISTER:
            setStatus("registering objects");
            sc->Register();
            return;
        case AppState::GAME_RENDER:
            setStatus("rendering objects");
            sc->Render();
            return;
        case AppState::GAME_SETUP:
            setStatus("placing objects");
            sc->Setup();
            setupDone_ = true;
            sc->visible = true;
            Transition_Clear();
            return;
        case AppState::HOME_RESET:
            sc->APPSTATE = AppState::None;
            if (!dialogShown_) {
                dialogShown_ = true;
                if (services_.resetDialog) services_.resetDialog->show(*display_);
            }
            return;
        default:
            return;  // any other state is not the shell's business
    }
}

void Shell::introFrame() {
    IntroContract* in = intro();
    if (!in) return;
    output_->visible = false;
    if (in->current >= in->frames) {
        in->APPSTATE = AppState::None;
        fadeOutTo(Next::Home, 0);
        if (mydat_.music) music_.start();
    } else {
        in->Engine();
    }
}

void Shell::replay() {
    screen_->APPSTATE = AppState::None;
    if (want_ == Want::Level && loadLevel_ != 0) {
        setStatus("reloading");
        fadeOutTo(Next::Game, loadLevel_);
    } else {
        rt_->trace.line("shell: nothing to replay; going home");
        setStatus("loading main");
        fadeOutTo(Next::Home, 0);
    }
}

void Shell::openWeb(AppState state) {
    webOpen_ = true;
    screen_->APPSTATE = AppState::GAME_PLAY;
    if (state == AppState::HOME_WEB) {
        web_->openMakerPage(mydat_.view);
    } else if (state == AppState::HOME_WEB_SCORE) {
        web_->score_init();
    } else {
        web_->invite_init();
    }
}

void Shell::loadChosenLevel(SceneScreen& sc) {
    sc.APPSTATE = AppState::None;
    if (const auto n = levelFromPath(sc.game)) {
        setStatus("loading game");
        fadeOutTo(Next::Game, *n);
    } else {
        rt_->trace.line("shell: the home screen chose no level package (\"" + sc.game +
                        "\"); going home");
        setStatus("loading main");
        fadeOutTo(Next::Home, 0);
    }
}

void Shell::goOn(SceneScreen& sc) {
    sc.APPSTATE = AppState::None;
    const auto n = parseLevelNumber(sc.req);
    if (!n) {
        rt_->trace.line("shell: no level number to go on from (\"" + sc.req + "\"); going home");
        setStatus("loading main");
        fadeOutTo(Next::Home, 0);
    } else if (!mydat_.levelRecord(*n)->trivia) {
        setStatus("loading game");
        fadeOutTo(Next::Trivia, *n);
    } else if (*n + 1 > kLevelCount) {
        // After the last level the game goes home.
        setStatus("loading main");
        fadeOutTo(Next::Home, 0);
    } else {
        setStatus("loading game");
        fadeOutTo(Next::Game, *n + 1);
    }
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
    if (ownState_ == ShellState::GAME) {
        if (mydat_.music) music_.start();
        // A screen not yet set up has nothing to resume (its Setup ends with its own Resume);
        // the home screen under the reset dialog stays paused until the dialog is answered.
        if (setupDone_ && !dialogShown_) {
            if (SceneScreen* sc = scene()) sc->Resume();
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
    if (ownState_ == ShellState::GAME && setupDone_) {
        if (SceneScreen* sc = scene()) sc->Pause();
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

void Shell::closeDialog() {
    if (!dialogShown_) return;
    dialogShown_ = false;
    if (services_.resetDialog) services_.resetDialog->close();
}

// Both answers come from the dialog, which has detached its two buttons before it answers.

void Shell::reset_game() {
    if (!dialogShown_) return;
    music_.stop();
    // Every running web flow ends here, so no late reply brings back what the reset erased.
    web_->resetConfirmed();
    // All progress goes; the geometry is measured again.
    MYDAT_set();
    // Ends and unloads the home screen at once, without a fade, takes the dialog down and loads
    // the intro. The new record has the music on: it starts again when the intro ends.
    Intro_Start();
}

void Shell::cancel_reset() {
    if (!dialogShown_) return;
    if (SceneScreen* sc = scene()) {
        if (setupDone_) sc->Resume();
        sc->APPSTATE = AppState::GAME_PLAY;
    }
    closeDialog();
}

// ---------------------------------------------------------------------------------------------
// Loading and taking over

void Shell::Intro_Start() {
    if (screen_ || mLoader_) Screen_Clear();
    closeDialog();
    load(Want::Intro, kIntroPath, 0);
}

void Shell::Home_Start() {
    web_->hideAd();
    load(Want::Home, kHomePath, 0);
}

void Shell::Game_Start(int level) {
    if (level < 1 || level > kLevelCount) {
        rt_->trace.line("shell: there is no level " + std::to_string(level) + "; going home");
        Home_Start();
        return;
    }
    web_->showAd();
    load(Want::Level, levelPath(level), level);
}

void Shell::Trivia_Start(int level) {
    if (level < 1 || level > kLevelCount) {
        rt_->trace.line("shell: there is no level " + std::to_string(level) + "; going home");
        Home_Start();
        return;
    }
    web_->hideAd();
    load(Want::Trivia, kTriviaPath, level);
}

void Shell::Home_Exit() {
    rt_->lifecycle.exit();
}

void Shell::load(Want want, const std::string& path, int level) {
    want_ = want;
    loadLevel_ = level;
    mRequest_ = path;
    awaiting_ = true;
    setupDone_ = false;
    const unsigned gen = ++generation_;
    ScreenLoadReports reports;
    reports.initialised = [this, gen] { onReport(gen, false); };
    reports.complete = [this, gen] { onReport(gen, true); };
    reports.failed = [this, gen](const std::string& error) { onFailed(gen, error); };
    mLoader_ = services_.loader->load(path, std::move(reports));
}

void Shell::onReport(unsigned generation, bool complete) {
    if (generation != generation_ || !awaiting_ || !mLoader_) return;
    // Intro and home are taken over once loaded completely, level and trivia once initialised.
    const bool needsComplete = want_ == Want::Intro || want_ == Want::Home;
    if (needsComplete && !complete) return;
    std::unique_ptr<LoadedScreen> screen = mLoader_->takeScreen();
    if (!screen) {
        onFailed(generation, "the package made no screen");
        return;
    }
    const ScreenKind expected[] = {ScreenKind::Intro, ScreenKind::Home, ScreenKind::Level,
                                   ScreenKind::Trivia};
    if (!screenFits(*screen, expected[static_cast<int>(want_)])) {
        screen.reset();  // gone before its package is unloaded
        onFailed(generation, std::string("the package's screen is no ") +
                                 screenKindName(expected[static_cast<int>(want_)]) + " screen");
        return;
    }
    awaiting_ = false;
    takeOver(std::move(screen));
}

void Shell::takeOver(std::unique_ptr<LoadedScreen> screen) {
    if (want_ == Want::Intro) {
        screen->start();
        screen->visible = true;
        screen_ = display_->addChild(std::move(screen));
        output_->visible = false;
        ownState_ = ShellState::INTRO;
        return;
    }
    auto* sc = static_cast<SceneScreen*>(screen.get());
    sc->mydat = &mydat_;
    if (want_ == Want::Level || want_ == Want::Trivia) sc->req = std::to_string(loadLevel_);
    sc->start();
    sc->visible = false;
    screen_ = display_->addChildAt(std::move(screen), 0);
    ownState_ = ShellState::GAME;
}

void Shell::onFailed(unsigned generation, const std::string& error) {
    if (generation != generation_ || !awaiting_) return;
    awaiting_ = false;
    const std::string path = mRequest_;
    rt_->trace.line("shell: could not load " + path + ": " + error);
    if (mLoader_) mLoader_->unload();
    mLoader_.reset();
    mRequest_.clear();
    if (want_ == Want::Intro || want_ == Want::Home) {
        fatalError_ = "Woolhaven cannot start: the package " + path + " did not load: " + error;
        rt_->trace.line(fatalError_);
        exitCode_ = 1;
        rt_->lifecycle.exit();
        return;
    }
    setStatus("loading main");
    output_->visible = true;
    Home_Start();
}

void Shell::Screen_Clear() {
    ownState_ = ShellState::None;
    if (screen_) {
        screen_->End();
        LoadedScreen* old = screen_;
        screen_ = nullptr;
        display_->removeChild(old);  // destroyed here, before its package goes
    }
    if (mLoader_) mLoader_->unload();
    mLoader_.reset();
    mRequest_.clear();
    awaiting_ = false;
    setupDone_ = false;
}

// ---------------------------------------------------------------------------------------------
// Fades

void Shell::fadeOutTo(Next next, int level) {
    doNext_ = next;
    req_ = level;
    Transition_Cloud();
}

void Shell::curtainOnTop() {
    if (!curtainOnDisplay_) curtainOnDisplay_ = display_->addChild(std::move(curtain_));
    display_->setChildIndex(curtainOnDisplay_, display_->numChildren() - 1);
    curtainOnDisplay_->alpha = tenths_ / 10.0;
}

void Shell::curtainOff() {
    if (!curtainOnDisplay_) return;
    std::unique_ptr<DisplayObject> taken = display_->removeChild(curtainOnDisplay_);
    curtain_.reset(static_cast<Shape*>(taken.release()));
    curtainOnDisplay_ = nullptr;
}

void Shell::Transition_Cloud() {
    ready_ = false;
    ownState_ = ShellState::None;
    tenths_ = 0;
    increment_ = +1;
    curtainOnTop();
    fading_ = true;
}

void Shell::Transition_Clear() {
    ready_ = false;
    output_->visible = false;
    output_->text.clear();
    tenths_ = 10;
    increment_ = -1;
    curtainOnTop();
    fading_ = true;
}

void Shell::Transition_Render() {
    if (!fading_) return;
    tenths_ += increment_;
    if (curtainOnDisplay_) curtainOnDisplay_->alpha = tenths_ / 10.0;
    if (tenths_ < 10 && tenths_ > 0) return;
    fading_ = false;
    curtainOff();
    ready_ = true;
    if (increment_ > 0) {
        display_->setChildIndex(output_, display_->numChildren() - 1);
        output_->visible = true;
        Screen_Clear();
        runNext();
    } else {
        output_->text.clear();
        output_->visible = false;
    }
}

void Shell::runNext() {
    // The next screen is laid out for the device's screen as it is now: a desktop window may
    // have been resized or made fullscreen since the last one.
    followDeviceScreen();
    switch (doNext_) {
        case Next::Home:
            Home_Start();
            break;
        case Next::Game:
            Game_Start(req_);
            break;
        case Next::Trivia:
            Trivia_Start(req_);
            break;
        case Next::Exit:
            Home_Exit();
            break;
    }
}

}  // namespace wh
