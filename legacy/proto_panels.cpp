/*
 * Runs the start panel and the panel of options, win and loss, which both act on the level through
 * ProtoHost. Opening the second one with init pauses and holds the screen, picks the frame and
 * connects the buttons. Each of its button handlers closes it through kill before acting on the
 * choice. A panel needs attach first, as without a host its buttons change nothing on the screen.
 */
#include "legacy/proto_panels.h"

#include "runtime/input/pointer_gestures.h"

namespace wh {

namespace {

// Listens for the mouse presses of a plain button, when the panel has it.
void onPress(DisplayObject* button, std::function<void()> handler) {
    if (!button) return;
    PointerGestures gestures;
    gestures.press = [handler = std::move(handler)](const PointerEvent&) { handler(); };
    listenGestures(*button, gestures);
}

void deaf(DisplayObject* button) {
    if (button) stopGestures(*button);
}

}  // namespace

void ProtoBeginPanel::attach(ProtoHost* host) {
    host_ = host;
    if (DisplayObject* button = btn()) {
        PointerGestures gestures;
        gestures.click = [this](const PointerEvent&) { mouse_up(); };
        listenGestures(*button, gestures);
    }
}

void ProtoBeginPanel::mouse_up() {
    // The button goes deaf before the host is called, so another click cannot resume the screen a
    // second time.
    detachInput();
    if (!host_) return;
    host_->setScreenState(false);
    host_->Resume();
    host_->retire(*this);
}

void ProtoBeginPanel::detachInput() {
    deaf(btn());
}

void ProtoMultiPanel::attach(ProtoHost* host) {
    host_ = host;
    // Frames count from 1 while PanelChoice counts from 0: options is frame 1, win 2, loose 3.
    gotoFrame(1);
    visible = false;
}

void ProtoMultiPanel::init(PanelChoice opened) {
    choice = opened;
    if (host_) {
        host_->Pause();
        host_->setScreenState(true);
        host_->raiseToTop(*this);
    }
    DisplayObject* goOn = multi_btn();
    // Shown again at each opening, because an earlier loss has hidden it and options and win need
    // it.
    if (goOn) goOn->visible = true;
    switch (choice) {
        case PanelChoice::options:
            gotoFrame(1);
            break;
        case PanelChoice::win:
            gotoFrame(2);
            break;
        case PanelChoice::loose:
            if (goOn) goOn->visible = false;
            gotoFrame(3);
            break;
    }
    onPress(home_btn(), [this] { Home(); });
    onPress(quit_btn(), [this] { Quit(); });
    onPress(replay_btn(), [this] { Replay(); });
    onPress(goOn, [this] { Multi(); });
    listening_ = true;
    visible = true;
}

void ProtoMultiPanel::kill() {
    visible = false;
    detachInput();
    // This ends the hold but not the pause from init; of the button handlers, only Multi on the
    // options panel calls Resume.
    if (host_) host_->setScreenState(false);
}

void ProtoMultiPanel::detachInput() {
    for (DisplayObject* button : {home_btn(), quit_btn(), replay_btn(), multi_btn()}) deaf(button);
    listening_ = false;
}

void ProtoMultiPanel::Home() {
    kill();
    if (host_) host_->setAppState(LegacyState::GAME_HOME);
}

void ProtoMultiPanel::Quit() {
    kill();
    if (host_) host_->setAppState(LegacyState::GAME_QUIT);
}

void ProtoMultiPanel::Replay() {
    kill();
    if (host_) host_->setAppState(LegacyState::GAME_REPLAY);
}

void ProtoMultiPanel::Multi() {
    kill();
    // kill leaves choice as init set it, so it still tells which panel was open: options resumes
    // play, win asks for GAME_CONTINUE.
    switch (choice) {
        case PanelChoice::options:
            if (host_) host_->Resume();
            break;
        case PanelChoice::win:
            if (host_) host_->setAppState(LegacyState::GAME_CONTINUE);
            break;
        case PanelChoice::loose:
            if (DisplayObject* goOn = multi_btn()) goOn->visible = false;
            break;
    }
}

}  // namespace wh
