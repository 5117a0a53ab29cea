#include "runtime/host/sdl_host.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "runtime/device/documents.h"
#include "runtime/device/sdl_device.h"
#include "runtime/host/sdl_keys.h"
#include "runtime/host/x11_window.h"
#include "runtime/input/pointer_gestures.h"
#include "runtime/render/png.h"

namespace wh {

namespace {

// The finger id SDL never uses, standing for the mouse when it acts as a finger.
constexpr SDL_FingerID kMouseFinger = -1;

// Resting tilt of the emulated phone, and how far an arrow key tips it (in units of gravity).
constexpr double kRestY = 0.5;
constexpr double kTip = 0.5;

// The usable area of the desktop the window opens on (without panels and task bars).
FrameSize desktopSize() {
    SDL_Rect r{};
    // Falls back to the whole display and then to a fixed size, so the window sizing gets no zero
    // width or height.
    if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return {r.w, r.h};
    if (SDL_GetDisplayBounds(0, &r) == 0 && r.w > 0 && r.h > 0) return {r.w, r.h};
    return {1024, 768};
}

// Sets the window's icon from a PNG; returns what failed, or an empty text.
std::string setWindowIcon(SDL_Window* window, const std::filesystem::path& file) {
    std::string error;
    auto image = readPng(file, error);
    if (!image) return error;
    // SDL wants straight alpha; the image holds premultiplied colours.
    std::vector<uint32_t> straight(image->pixels(),
                                   image->pixels() + size_t(image->width()) * image->height());
    for (uint32_t& p : straight) {
        const uint32_t a = p >> 24;
        // Alpha 0 would divide by zero, and at 255 straight and premultiplied colours are the
        // same.
        if (a == 0 || a == 255) continue;
        auto channel = [&](int shift) {
            // Adding a / 2 rounds to nearest: a channel of 64 under alpha 128 gives (16320 + 64) /
            // 128 = 128. The cap holds a channel larger than its alpha at 255.
            return std::min(255u, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
        };
        p = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
    // The surface borrows the memory of straight, which must stay alive until the surface is
    // freed; SDL keeps its own copy for the window.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), image->width(), image->height(), 32,
                                           image->stride(), SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return SDL_GetError();
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return {};
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::create(std::string& error, const SdlHostOptions& options) {
    std::optional<DeviceProfile> profile;
    std::optional<std::string> profileText = options.deviceProfile;
    if (!profileText) {
        if (const char* env = std::getenv(kDeviceProfileVariable); env && *env) profileText = env;
    }
    if (profileText) {
        profile = parseDeviceProfile(*profileText, error);
        if (!profile) {
            error = std::string(kDeviceProfileVariable) + ": " + error;
            return nullptr;
        }
    }

    // Touches reach the game as touches only; the mouse is made from the primary finger by the
    // input layer. The Android back key comes to the game instead of closing it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    // The screen may sleep until the game asks to keep it awake (SDL would keep it awake).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const bool gpu = options.presentation == Presentation::Automatic && gpuRendererAvailable();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start its video subsystem: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlHost> host(new SdlHost());
    if (options.randomSeed) host->random_ = SystemRandom(*options.randomSeed);
    SDL_InitSubSystem(SDL_INIT_SENSOR);  // optional: without it there is no accelerometer

    DeviceFacts facts = readSdlDeviceFacts();
    FrameSize frame;  // a desktop shows the design stage as it is
    if (profile) {
        facts = applyProfile(facts, *profile);
        host->pointer_ = profile->pointer;
    }
    if ((profile && profile->width) || facts.cpuArchitecture.find("ARM") != std::string::npos) {
        frame = landscape(facts.screenWidth, facts.screenHeight);
    } else if (options.screenIsWindow) {
        // The window is the screen: the game draws at its resolution.
        frame = windowScreen(desktopSize());
        facts.screenWidth = frame.width;
        facts.screenHeight = frame.height;
        facts.screenIsWindow = true;
    }

    const FrameSize window =
        options.window ? *options.window : openingWindowSize(frame, desktopSize());
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, window.width, window.height, flags);
    if (!host->window_) {
        error = std::string("SDL could not open a ") + std::to_string(window.width) + "x" +
                std::to_string(window.height) + " window: " + SDL_GetError();
        return nullptr;
    }
    host->windowed_ = window;
    SDL_SetWindowMinimumSize(host->window_, kSmallestWindow.width, kSmallestWindow.height);
    // A window destroyed by another program ends the game as closing it does.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    host->watch_ = std::make_unique<X11WindowWatch>(host->window_);
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    host->focusWithoutScreen_ =
        options.focusWithoutScreen && (driver == "dummy" || driver == "offscreen");
    host->presenter_ = createPresenter(host->window_, frame, options.presentation, gpu, error);
    host->presented_ = frame;
    if (!host->presenter_) return nullptr;
    if (!options.icon.empty()) {
        const std::string why = setWindowIcon(host->window_, options.icon);
        if (!why.empty()) host->trace_.line("window icon: " + why);
    }

    if (facts.accelerometer && host->pointer_ != DeviceProfile::Pointer::Tilt) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                host->sensor_ = SDL_SensorOpen(i);
                break;
            }
        }
    }

    host->cursor_ = std::make_unique<SdlHandCursor>();
    host->lifecycle_ = std::make_unique<SdlLifecycle>(findDocumentsFolder(processEnvironment()));
    host->audio_ = std::make_unique<SdlAudio>(host->trace_);
    host->core_ = std::make_unique<HostCore>(facts, frame, host->timer_, host->random_,
                                             host->trace_, *host->lifecycle_, *host->audio_);
    host->refreshGeometry();
    // As F11 does, so that a screen without a window manager gets a window that covers it too.
    if (options.fullscreen) host->toggleFullscreen();
    return host;
}

SdlHost::~SdlHost() {
    core_.reset();  // the stage may hold sounds: release them before the mixer closes
    audio_.reset();
    cursor_.reset();
    if (sensor_) SDL_SensorClose(sensor_);
    presenter_.reset();
    // A window destroyed from outside is not torn down again: SDL's last words to it would be
    // answered with errors after SDL has put back the handling that makes them fatal.
    if (watch_ && watch_->lost()) return;
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

int SdlHost::run(Application& app, int maxTicks) {
    core_->start(app);
    int ran = 0;
    while (!quit_ && !lifecycle_->exitRequested()) {
        pumpEvents();
        if (quit_) break;
        checkFirstFocus();
        if (quit_ || lifecycle_->exitRequested()) break;
        if (core_->tickIfDue()) {
            deliverTilt();
            if (!(core_->frameSize() == presented_)) followFrame();
            core_->compose();
            present();
            if (maxTicks >= 0 && ++ran >= maxTicks) break;
            continue;
        }
        const int64_t wait =
            core_->pacer().msUntilNext(timer_.milliseconds(), lifecycle_->frameRate());
        SDL_Event event;
        // Sleep until the next tick, waking for input (a cap keeps the wait short).
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<int64_t>(wait, 1, 100))))
            handle(event);
    }
    return 0;
}

void SdlHost::checkFirstFocus() {
    // Some video drivers never send a focus event for a window that starts focused.
    if (core_->active() || !core_->started()) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    const bool focused = (flags & SDL_WINDOW_INPUT_FOCUS) || focusWithoutScreen_;
    // everActive_ limits this to a single activation. Without it, a deactivation that leaves the
    // focus flag set would be undone on the next pass of the loop.
    if (focused && !(flags & SDL_WINDOW_MINIMIZED) && !everActive_) {
        everActive_ = true;
        core_->activate();
    }
}

void SdlHost::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    noteLostWindow();
}

void SdlHost::noteLostWindow() {
    if (quit_ || !watch_ || !watch_->lost()) return;
    trace_.line("the game window was closed from outside: the game ends");
    quit_ = true;
}

void SdlHost::present() {
    if (quit_) return;  // the window may be gone
    const BitmapData& frame = core_->frame();
    presenter_->present(frame, shown_.update(frame));
}

// Used when the window's contents can no longer be relied on, as after a resize or an expose. The
// record of what is shown has to be dropped before present, which would otherwise compare the
// frame with a picture that is gone.
void SdlHost::presentWhole() {
    shown_.forget();
    presenter_->invalidate();
    present();
}

bool SdlHost::readWindow(BitmapData& into, std::string& error) {
    return presenter_->read(core_->frame(), into, error);
}

bool SdlHost::fullscreen() const {
    return ownFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlHost::toggleFullscreen() {
    if (ownFullscreen_) {
        ownFullscreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowedAt_.x, windowedAt_.y);
    } else if (fullscreen()) {
        SDL_SetWindowFullscreen(window_, 0);
        // A window manager gives the window its size back; without one it keeps the screen's.
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    } else {
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        SDL_GetWindowPosition(window_, &windowedAt_.x, &windowedAt_.y);
        if (windowManagerDoesFullscreen(window_)) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            // Nobody would resize the window (an X server without a window manager): it covers
            // its screen itself, so the picture is never drawn for a size the window lacks.
            ownFullscreen_ = true;
            SDL_Rect screen{};
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            if (SDL_GetDisplayBounds(display, &screen) != 0) screen = {0, 0, 1024, 768};
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
    }
    refreshGeometry();
    presentWhole();
}

void SdlHost::followFrame() {
    presented_ = core_->frameSize();
    presenter_->resizeFrame(presented_);
    refreshGeometry();
    presentWhole();
}

void SdlHost::refreshGeometry() {
    WindowGeometry g;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // The game's screen is the window: it follows the window's size, and the game takes it up
    // when it can (between two screens).
    if (core_->facts().screenIsWindow) core_->setScreen(screenInWindow({w, h}));
    SDL_GetWindowPosition(window_, &x, &y);
    g.box = Letterbox(core_->frameSize(), {w, h});
    g.stageOffset = core_->stageOffset();
    g.screenPosition = {static_cast<double>(x), static_cast<double>(y)};
    view_.update(g);
}

Point SdlHost::toStage(double windowX, double windowY) const {
    return view_.geometry().windowToStage(windowX, windowY);
}

bool SdlHost::onPicture(double windowX, double windowY) const {
    return view_.geometry().box.inPicture(windowX, windowY);
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            core_->deactivate();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            core_->activate();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_SYSWMEVENT:
            if (watch_ && event.syswm.msg) watch_->heard(*event.syswm.msg);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key, true);
            break;
        case SDL_KEYUP:
            handleKey(event.key, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            handleMouseMotion(event.motion);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            break;
        case SDL_SENSORUPDATE: {
            if (sensor_ && event.sensor.which == SDL_SensorGetInstanceID(sensor_)) {
                const double g = SDL_STANDARD_GRAVITY;
                sensorReading_ = AccelerometerReading{
                    event.sensor.data[0] / g, event.sensor.data[1] / g, event.sensor.data[2] / g};
            }
            break;
        }
        default:
            break;
    }
}

void SdlHost::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A minimised window may gain focus while nobody can see it; activation then waits for
            // the restored event, which checks the focus in turn.
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) {
                everActive_ = true;
                core_->activate();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            core_->deactivate();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) core_->activate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            refreshGeometry();
            presentWhole();
            break;
        case SDL_WINDOWEVENT_MOVED:
            refreshGeometry();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            presentWhole();
            break;
        default:
            break;
    }
}

void SdlHost::handleKey(const SDL_KeyboardEvent& event, bool down) {
    const SDL_Keycode sym = event.keysym.sym;
    // F11 and Alt+Enter belong to the window, not to the game.
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (sym == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT))) {
        // Repeats are ignored, or holding the key would flip the mode back and forth. The release
        // is swallowed too, so the game does not see half a key press.
        if (down && !event.repeat) toggleFullscreen();
        return;
    }
    // The arrows only set flags here and do not reach the game as keys; deliverTilt turns the
    // flags into a reading.
    if (pointer_ == DeviceProfile::Pointer::Tilt &&
        (sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN)) {
        (sym == SDLK_LEFT    ? tiltLeft_
         : sym == SDLK_RIGHT ? tiltRight_
         : sym == SDLK_UP    ? tiltUp_
                             : tiltDown_) = down;
        return;
    }
    const int code = keyCodeFromSdl(sym);
    // A code of 0 marks a key the game has no code for.
    if (code == 0) return;
    if (down)
        core_->keyDown(code);  // OS key repeat arrives as further key downs
    else
        core_->input().dispatchKeyUp(code);
}

void SdlHost::handleMouseButton(const SDL_MouseButtonEvent& event) {
    // Mouse events that SDL makes from touches are dropped, since the finger events already carry
    // them.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // A press on a bar is remembered so that its release is swallowed as well, even over the
    // picture. A press that began on the picture gets its release delivered wherever it ends.
    if (down && !onPicture(event.x, event.y)) {
        mousePressOnBar_ = true;
        return;
    }
    if (!down && mousePressOnBar_) {
        mousePressOnBar_ = false;
        return;
    }
    SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);  // keep the release outside the window
    mouseDown_ = down;
    if (pointer_ != DeviceProfile::Pointer::Mouse) {
        mouseAsFinger(down ? TouchPhase::Begin : TouchPhase::End, event.x, event.y);
        return;
    }
    const Point p = toStage(event.x, event.y);
    core_->input().dispatchMouse(down ? MouseKind::Down : MouseKind::Up, p.x, p.y);
}

void SdlHost::handleMouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    // The cursor is updated before the pointer mode is looked at, so the hand also appears when
    // the mouse plays a finger.
    if (cursor_) {
        const Point at = toStage(event.x, event.y);
        cursor_->show(onPicture(event.x, event.y) && handCursorAt(core_->input(), at.x, at.y));
    }
    if (pointer_ != DeviceProfile::Pointer::Mouse) {
        // Hovering has no counterpart in touch, so motion counts only while the made-up finger is
        // down.
        if (mouseFingerDown_) mouseAsFinger(TouchPhase::Move, event.x, event.y);
        return;
    }
    // A hovering mouse over a bar is over nothing; a pressed one drags on wherever it goes.
    if (!mouseDown_ && !onPicture(event.x, event.y)) return;
    const Point p = toStage(event.x, event.y);
    core_->input().dispatchMouse(MouseKind::Move, p.x, p.y);
}

void SdlHost::handleFinger(const SDL_TouchFingerEvent& event) {
    // Finger positions come as fractions of the window.
    const FrameSize window = windowSize();
    // A fraction of 0.25 in a window 960 wide is x = 240, the same units the mouse events use.
    const double x = event.x * window.width, y = event.y * window.height;
    const TouchPhase phase = event.type == SDL_FINGERDOWN     ? TouchPhase::Begin
                             : event.type == SDL_FINGERMOTION ? TouchPhase::Move
                                                              : TouchPhase::End;
    const bool begins = phase == TouchPhase::Begin && onPicture(x, y);
    // A touch that begins on a bar gets no id, so its later moves and its release find none and
    // are ignored. One that began on the picture keeps its id over the bars.
    const int id = touchId(event.fingerId, begins);
    if (id == 0) return;
    const Point p = toStage(x, y);
    core_->input().dispatchTouch(phase, id, p.x, p.y);
    // The id is forgotten only after the end has been sent with it; the finger's next touch gets a
    // new one.
    if (phase == TouchPhase::End) fingers_.erase(event.fingerId);
}

void SdlHost::mouseAsFinger(TouchPhase phase, int x, int y) {
    // These two checks keep the sequence whole: no second begin while the finger is down, and no
    // move or end without a begin.
    if (phase == TouchPhase::Begin && mouseFingerDown_) return;
    if (phase != TouchPhase::Begin && !mouseFingerDown_) return;
    const int id = touchId(kMouseFinger, phase == TouchPhase::Begin);
    const Point p = toStage(x, y);
    core_->input().dispatchTouch(phase, id, p.x, p.y);
    mouseFingerDown_ = phase != TouchPhase::End;
    if (phase == TouchPhase::End) fingers_.erase(kMouseFinger);
}

// Maps SDL's finger id to the small number the game sees. The result 0 means that no touch is
// being followed, so 0 is not handed out as an id.
int SdlHost::touchId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return 0;
    const int id = nextTouchId_++;
    if (nextTouchId_ <= 0) nextTouchId_ = 1;
    fingers_[finger] = id;
    return id;
}

// Sends one reading a tick while somebody listens. The last sensor value is sent again when no new
// one has come, and nothing is sent before the first.
void SdlHost::deliverTilt() {
    Input& input = core_->input();
    if (!input.hasAccelerometerListeners()) return;
    if (pointer_ == DeviceProfile::Pointer::Tilt) {
        // Left tips the phone so the game steers left, and so on; see docs/device-profiles.md.
        const double x = (tiltLeft_ ? kTip : 0) - (tiltRight_ ? kTip : 0);
        const double y = kRestY - (tiltUp_ ? kTip : 0) + (tiltDown_ ? kTip : 0);
        // z completes a vector of length 1: at rest (0, 0.5) gives about 0.866. Left and down
        // together give x = 0.5 and y = 1, where the root's argument would be -0.25, so it is held
        // at 0.
        const double z = std::sqrt(std::max(0.0, 1 - x * x - y * y));
        input.dispatchAccelerometer({x, y, z});
    } else if (sensorReading_) {
        input.dispatchAccelerometer(*sensorReading_);
    }
}

}  // namespace wh
