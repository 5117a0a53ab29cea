/*
 * Brings one screen package in, hands its screen to the display and takes it out again. load()
 * picks a path and starts the loader, whose callbacks enter onReport or onFailed; a screen of the
 * right kind goes on to takeOver, and Register, Render and Setup then prepare a scene screen.
 * start() has to come first, since loading dereferences the pointers it stores, and Screen_Clear()
 * belongs between two loads. The display owns the live screen, so screen_ is only a borrowed
 * pointer.
 */
#include "shell/load_sequence.h"

#include <utility>

#include "game/package_paths.h"

namespace wh {

LoadSequence::LoadSequence(ScreenFade& fade, FailedHandler failed)
    : fade_(fade), failed_(std::move(failed)) {}

LoadSequence::~LoadSequence() {
    if (mLoader_) mLoader_->unload();
}

void LoadSequence::start(ScreenLoader& loader, Container& display, SaveRecord& mydat,
                         Trace& trace) {
    loader_ = &loader;
    display_ = &display;
    mydat_ = &mydat;
    trace_ = &trace;
    ownState_ = ShellState::None;
}

IntroContract* LoadSequence::intro() const {
    return dynamic_cast<IntroContract*>(screen_);
}
SceneScreen* LoadSequence::scene() const {
    return dynamic_cast<SceneScreen*>(screen_);
}

// ---------------------------------------------------------------------------------------------
// Loading and taking over

void LoadSequence::load(Want want, int level) {
    want_ = want;
    loadLevel_ = level;
    switch (want) {
        case Want::Intro:
            mRequest_ = kIntroPath;
            break;
        case Want::Home:
            mRequest_ = kHomePath;
            break;
        case Want::Level:
            mRequest_ = levelPath(level);
            break;
        // One package serves the quiz of every level, so the number is not in the path; takeOver
        // passes it on through req.
        case Want::Trivia:
            mRequest_ = kTriviaPath;
            break;
    }
    awaiting_ = true;
    setupDone_ = false;
    // The callbacks keep their own copy of this number: once load 6 has begun, a late report of
    // load 5 no longer matches and is dropped.
    const unsigned gen = ++generation_;
    ScreenLoadReports reports;
    reports.initialised = [this, gen] { onReport(gen, false); };
    reports.complete = [this, gen] { onReport(gen, true); };
    reports.failed = [this, gen](const std::string& error) { onFailed(gen, error); };
    mLoader_ = loader_->load(mRequest_, std::move(reports));
}

void LoadSequence::onReport(unsigned generation, bool complete) {
    if (generation != generation_ || !awaiting_ || !mLoader_) return;
    // Intro and home are taken over once loaded completely, level and trivia once initialised.
    const bool needsComplete = want_ == Want::Intro || want_ == Want::Home;
    if (needsComplete && !complete) return;
    std::unique_ptr<LoadedScreen> screen = mLoader_->takeScreen();
    if (!screen) {
        onFailed(generation, "the package made no screen");
        return;
    }
    // Indexed by Want, so the order must match that enum: Want::Level is 2 and picks
    // ScreenKind::Level.
    const ScreenKind expected[] = {ScreenKind::Intro, ScreenKind::Home, ScreenKind::Level,
                                   ScreenKind::Trivia};
    if (!screenFits(*screen, expected[static_cast<int>(want_)])) {
        screen.reset();  // gone before its package is unloaded
        onFailed(generation, std::string("the package's screen is no ") +
                                 screenKindName(expected[static_cast<int>(want_)]) + " screen");
        return;
    }
    // A level is taken over at its initialised report; with this cleared, the complete report that
    // follows finds nothing to do.
    awaiting_ = false;
    takeOver(std::move(screen));
}

void LoadSequence::takeOver(std::unique_ptr<LoadedScreen> screen) {
    if (want_ == Want::Intro) {
        screen->start();
        screen->visible = true;
        screen_ = display_->addChild(std::move(screen));
        fade_.hideStatus();
        ownState_ = ShellState::INTRO;
        return;
    }
    auto* sc = static_cast<SceneScreen*>(screen.get());
    // The record and the level number go in before start(), so the first frame can already read
    // them.
    sc->mydat = mydat_;
    if (want_ == Want::Level || want_ == Want::Trivia) sc->req = std::to_string(loadLevel_);
    sc->start();
    sc->visible = false;
    // Index 0 puts the screen beneath whatever the display already holds; it stays hidden until
    // Setup has run.
    screen_ = display_->addChildAt(std::move(screen), 0);
    ownState_ = ShellState::GAME;
}

void LoadSequence::onFailed(unsigned generation, const std::string& error) {
    if (generation != generation_ || !awaiting_) return;
    awaiting_ = false;
    // Copied because mRequest_ is cleared before the handler's message is built.
    const std::string path = mRequest_;
    trace_->line("shell: could not load " + path + ": " + error);
    if (mLoader_) mLoader_->unload();
    mLoader_.reset();
    mRequest_.clear();
    failed_(want_, "the package " + path + " did not load: " + error);
}

void LoadSequence::Screen_Clear() {
    ownState_ = ShellState::None;
    if (screen_) {
        screen_->End();
        LoadedScreen* old = screen_;
        // Cleared before the removal destroys the screen, so screen(), intro() and scene() never
        // return a dead one.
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
// The three set-up frames

void LoadSequence::Register(SceneScreen& sc) {
    fade_.setStatus("registering objects");
    sc.Register();
}

void LoadSequence::Render(SceneScreen& sc) {
    fade_.setStatus("rendering objects");
    sc.Render();
}

void LoadSequence::Setup(SceneScreen& sc) {
    fade_.setStatus("placing objects");
    sc.Setup();
    setupDone_ = true;
    sc.visible = true;
    fade_.Transition_Clear();
}

}  // namespace wh
