/*
 * Runs one legacy screen at a time, polled once a frame: frame() passes the screen's APPSTATE to
 * act(), which runs the next set-up phase, the engine, or a request to the host. A change of
 * screen goes through leave() and then open(), which expects no screen to be on the stage. Until
 * activate() is called, frame() does no more than deliver pictures and answer a failed one. The
 * music flag outlives the menu: leave() reads it from the old one and open() writes it into the
 * next.
 */
#include "legacy/legacy_host.h"

#include <algorithm>

#include "game/save_record.h"
#include "legacy/legacy_packages.h"
#include "runtime/input/input.h"

namespace wh {

namespace {

// "ressources/level_0" gives "level_0". Without a slash find() returns npos, npos + 1 wraps to 0
// and the whole path is kept.
std::string packageName(const char* path) {
    const std::string_view p = path;
    return std::string(p.substr(p.find('/') + 1));
}

}  // namespace

LegacyHost::LegacyHost(LegacySetup setup) : setup_(std::move(setup)) {
    avail_ = std::clamp(setup_.avail, 1, kLevelCount);
    musicON_ = setup_.musicON;
}

LegacyHost::~LegacyHost() {
    leave();
}

void LegacyHost::trace(const std::string& text) const {
    if (rt_) rt_->trace.line(text);
}

void LegacyHost::start(Runtime& runtime) {
    // Set before anything else, because trace(), quit() and open() work through rt_.
    rt_ = &runtime;
    const ControlChoice choice = chooseControl(runtime.device);
    control_ = choice.control;
    runtime.input.setTouchPointMode(choice.touchPoints);
    if (!setup_.classes) {
        trace("legacy: no classes to make the legacy screens with");
        return quit(1);
    }
    open(Which::Menu);
}

LegacyGeometry LegacyHost::geometry() const {
    const ScreenGeometry g = measureGeometry(rt_->device);
    return {.stageW = g.stageW,
            .stageH = g.stageH,
            .centerX = static_cast<int>(g.centerX),
            .centerY = static_cast<int>(g.centerY),
            .screenW = g.screenW,
            .screenH = g.screenH,
            .scales = g.scales};
}

void LegacyHost::open(Which which) {
    const char* path = which == Which::Menu ? kMenuPath : kLevelPath;
    std::vector<ContentError> errors;
    package_ = Package::load(setup_.ressourcesRoot, packageName(path), *setup_.classes, rt_->audio,
                             errors);
    std::string error;
    std::unique_ptr<LegacyScreen> made;
    if (package_) {
        if (which == Which::Menu) {
            MenuServices services;
            services.random = &rt_->random;
            services.drawer = setup_.drawer;
            std::unique_ptr<PrototypeMenuScreen> menu =
                makePrototypeMenu(*package_, services, error);
            if (menu) menu->writeHostFields({geometry(), musicON_, avail_});
            made = std::move(menu);
            music_ = package_->library().createSound("Music");
        } else {
            pictures_ = std::make_unique<PackagePictureLoader>(package_->folder());
            // The callback sets a flag and no more: leaving at once would destroy the loader while
            // its own callback runs. frame() does the leaving after deliver() has returned.
            pictures_->setFailureReport([this](const std::string& fault) {
                trace("legacy: the prototype level's map picture did not load: " + fault);
                pictureFailed_ = true;
            });
            ProtoServices services;
            services.random = &rt_->random;
            services.input = &rt_->input;
            services.pictures = pictures_.get();
            services.trace = &rt_->trace;
            services.drawer = setup_.drawer;
            std::unique_ptr<PrototypeLevelScreen> level =
                makePrototypeLevel(*package_, services, error);
            if (level) level->writeHostFields({geometry(), control_});
            made = std::move(level);
        }
    } else {
        error = errors.empty() ? "the package did not load" : errors.front().text();
        if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more)";
    }
    // A failed level opens the menu and a failed menu quits, so open() calls itself at most once.
    if (!made) {
        trace(std::string("legacy: ") + path + " cannot be shown: " + error);
        if (package_) package_->unload();
        package_.reset();
        pictures_.reset();
        music_.reset();
        // Without its menu there is nothing to go back to; a level that fails leads back to it.
        return which == Which::Menu ? quit(1) : open(Which::Menu);
    }
    made->visible = false;  // shown once it is ready
    screen_ = rt_->stage.addChild(std::move(made));
}

// The order matters: the channel is stopped while music_ still exists, the flag is read while the
// menu is still there, and the screen ends and is removed before the loader and package it was
// built from. A second call finds null pointers and has nothing left to release, so the destructor
// may follow quit().
void LegacyHost::leave() {
    stopMusic();
    if (auto* m = menu()) musicON_ = m->view().musicON;
    if (screen_) {
        screen_->APPSTATE = LegacyState::None;
        screen_->End();
        if (Container* parent = screen_->parent()) parent->removeChild(screen_);
        screen_ = nullptr;
    }
    music_.reset();
    pictures_.reset();
    pictureFailed_ = false;
    if (package_) package_->unload();
    package_.reset();
}

void LegacyHost::quit(int code) {
    exitCode_ = code;
    quitting_ = true;
    leave();
    if (rt_) rt_->lifecycle.exit();
}

// frame() calls this when the menu first becomes ready, activate() on a return to it and act()
// when the flag goes on, so the conditions are tested here rather than by the callers.
void LegacyHost::startMusic() {
    if (!music_ || !musicON_ || !active_ || !menu() || !screen_->ready()) return;
    if (musicChannel_) music_->stop(musicChannel_);  // never twice at once
    musicChannel_ = music_->playLooped();
}

void LegacyHost::stopMusic() {
    if (musicChannel_ && music_) music_->stop(musicChannel_);
    musicChannel_ = 0;
}

void LegacyHost::frame() {
    if (!rt_ || quitting_) return;
    if (pictures_) pictures_->deliver();  // as if the picture's event came between frames
    if (pictureFailed_) {
        leave();
        return open(Which::Menu);
    }
    if (!active_ || !screen_) return;
    // Read before act(), so that the music starts on the one frame in which the menu's set-up
    // ends.
    const bool wasReady = screen_->ready();
    act(screen_->APPSTATE);
    // act() may have quit, leaving screen_ null, or opened another screen, hence the second look
    // at the pointer.
    if (screen_ && screen_->ready()) {
        screen_->visible = true;
        if (!wasReady && menu()) startMusic();
    }
}

void LegacyHost::act(LegacyState state) {
    // After leave() this reference no longer names a live screen, so the cases that call it return
    // without touching s again.
    LegacyScreen& s = *screen_;
    switch (state) {
        case LegacyState::GAME_REGISTER:
            return s.Register();
        case LegacyState::GAME_RENDER:
            return s.Render();
        case LegacyState::GAME_SETUP:
            return s.Setup();
        case LegacyState::GAME_PLAY:
            return s.Engine();
        case LegacyState::None:
        case LegacyState::PAUSED:
            return;
        case LegacyState::MUSIC_ON:
        case LegacyState::MUSIC_OFF:
            // The speaker has switched the flag; the menu goes on after the host has acted.
            if (auto* m = menu()) musicON_ = m->view().musicON;
            if (state == LegacyState::MUSIC_ON)
                startMusic();
            else
                stopMusic();
            // Without this the same request would be acted on again in the next frame.
            s.APPSTATE = LegacyState::GAME_PLAY;
            return;
        case LegacyState::HOME_WEB:
            s.APPSTATE = LegacyState::GAME_PLAY;
            if (setup_.openMakerPage)
                setup_.openMakerPage();
            else
                trace("legacy: the menu asks for the maker's page; no web view here");
            return;
        case LegacyState::HOME_LOAD:
            // Copied out before leave(), which takes the menu and its fields away.
            chosenGame_ = menu() ? menu()->view().game : std::string();
            trace("legacy: the menu chose " + chosenGame_ +
                  "; the prototype level is the one level it can open");
            leave();
            return open(Which::Level);
        case LegacyState::GAME_REPLAY:
            leave();
            return open(Which::Level);
        case LegacyState::GAME_HOME:
        case LegacyState::GAME_CONTINUE:  // no level follows the prototype's
            leave();
            return open(Which::Menu);
        case LegacyState::GAME_QUIT:
        case LegacyState::HOME_EXIT:
            return quit(0);
    }
}

void LegacyHost::activate() {
    if (active_) return;
    active_ = true;
    if (screen_ && screen_->ready()) {
        screen_->Resume();
        startMusic();
    }
}

void LegacyHost::deactivate() {
    if (!active_) return;
    active_ = false;
    stopMusic();
    // A screen still in set-up keeps its state: frame() stops acting while the host is inactive
    // and runs the pending phase once it is active again.
    if (screen_ && screen_->ready()) screen_->Pause();
}

}  // namespace wh
