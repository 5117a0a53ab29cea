#include "runtime/host/sdl_host.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/device/documents.h"
#include "runtime/device/sdl_device.h"
#include "runtime/host/sdl_keys.h"
#include "runtime/input/pointer_gestures.h"

namespace wh {

namespace {

// The finger id SDL never uses, standing for the mouse when it acts as a finger.
constexpr SDL_FingerID kMouseFinger = -1;

// Resting tilt of the emulated phone, and how far an arrow key tips it (in units of gravity).
constexpr double kRestY = 0.5;
constexpr double kTip = 0.5;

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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start its video subsystem: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlHost> host(new SdlHost());
    SDL_InitSubSystem(SDL_INIT_SENSOR);  // optional: without it there is no accelerometer

    DeviceFacts facts = readSdlDeviceFacts();
    FrameSize frame;  // a desktop shows the design stage as it is
    if (profile) {
        facts = applyProfile(facts, *profile);
        host->pointer_ = profile->pointer;
    }
    if ((profile && profile->width) || facts.cpuArchitecture.find("ARM") != std::string::npos)
        frame = landscape(facts.screenWidth, facts.screenHeight);

    host->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         frame.width, frame.height, SDL_WINDOW_SHOWN);
    if (!host->window_) {
        error = std::string("SDL could not open a ") + std::to_string(frame.width) + "x" +
                std::to_string(frame.height) + " window: " + SDL_GetError();
        return nullptr;
    }
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
    if (!host->renderer_)
        host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!host->renderer_) {
        error = std::string("SDL could not create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    host->texture_ = SDL_CreateTexture(host->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    if (!host->texture_) {
        error = std::string("SDL could not create the frame texture: ") + SDL_GetError();
        return nullptr;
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
    return host;
}

SdlHost::~SdlHost() {
    core_.reset();  // the stage may hold sounds: release them before the mixer closes
    audio_.reset();
    cursor_.reset();
    if (sensor_) SDL_SensorClose(sensor_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

int SdlHost::run(Application& app, int maxTicks) {
    core_->start(app);
    int ran = 0;
    while (!quit_ && !lifecycle_->exitRequested()) {
        pumpEvents();
        checkFirstFocus();
        if (quit_ || lifecycle_->exitRequested()) break;
        if (core_->tickIfDue()) {
            deliverTilt();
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
    if ((flags & SDL_WINDOW_INPUT_FOCUS) && !(flags & SDL_WINDOW_MINIMIZED) && !everActive_) {
        everActive_ = true;
        core_->activate();
    }
}

void SdlHost::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void SdlHost::present() {
    const BitmapData& frame = core_->frame();
    SDL_UpdateTexture(texture_, nullptr, frame.pixels(), frame.stride());
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlHost::readWindow(BitmapData& into, std::string& error) {
    const FrameSize size = core_->frameSize();
    if (into.width() != size.width || into.height() != size.height) {
        error = "window capture: the image is not the window's size";
        return false;
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, into.pixels(),
                             into.stride()) != 0) {
        error = std::string("window capture: ") + SDL_GetError();
        return false;
    }
    uint32_t* p = into.pixels();
    for (int i = 0; i < size.width * size.height; ++i) p[i] |= 0xFF000000u;
    return true;
}

void SdlHost::handle(const SDL_Event& event) {
    Input& input = core_->input();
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
        case SDL_KEYDOWN:
            handleKey(event.key, true);
            break;
        case SDL_KEYUP:
            handleKey(event.key, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);  // keep the release outside the window
            if (pointer_ != DeviceProfile::Pointer::Mouse) {
                mouseAsFinger(down ? TouchPhase::Begin : TouchPhase::End, event.button.x,
                              event.button.y);
            } else {
                const Point p = core_->toStage(event.button.x, event.button.y);
                input.dispatchMouse(down ? MouseKind::Down : MouseKind::Up, p.x, p.y);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            if (const Point at = core_->toStage(event.motion.x, event.motion.y); cursor_)
                cursor_->show(handCursorAt(input, at.x, at.y));
            if (pointer_ != DeviceProfile::Pointer::Mouse) {
                if (mouseFingerDown_)
                    mouseAsFinger(TouchPhase::Move, event.motion.x, event.motion.y);
            } else {
                const Point p = core_->toStage(event.motion.x, event.motion.y);
                input.dispatchMouse(MouseKind::Move, p.x, p.y);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const FrameSize size = core_->frameSize();
            const Point p =
                core_->toStage(event.tfinger.x * size.width, event.tfinger.y * size.height);
            const TouchPhase phase = event.type == SDL_FINGERDOWN     ? TouchPhase::Begin
                                     : event.type == SDL_FINGERMOTION ? TouchPhase::Move
                                                                      : TouchPhase::End;
            const int id = touchId(event.tfinger.fingerId, phase == TouchPhase::Begin);
            if (id == 0) break;
            input.dispatchTouch(phase, id, p.x, p.y);
            if (phase == TouchPhase::End) fingers_.erase(event.tfinger.fingerId);
            break;
        }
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
        case SDL_WINDOWEVENT_EXPOSED:
            present();
            break;
        default:
            break;
    }
}

void SdlHost::handleKey(const SDL_KeyboardEvent& event, bool down) {
    const SDL_Keycode sym = event.keysym.sym;
    if (pointer_ == DeviceProfile::Pointer::Tilt &&
        (sym == SDLK_LEFT || sym == SDLK_RIGHT || sym == SDLK_UP || sym == SDLK_DOWN)) {
        (sym == SDLK_LEFT    ? tiltLeft_
         : sym == SDLK_RIGHT ? tiltRight_
         : sym == SDLK_UP    ? tiltUp_
                             : tiltDown_) = down;
        return;
    }
    const int code = keyCodeFromSdl(sym);
    if (code == 0) return;
    if (down)
        core_->keyDown(code);  // OS key repeat arrives as further key downs
    else
        core_->input().dispatchKeyUp(code);
}

void SdlHost::mouseAsFinger(TouchPhase phase, int x, int y) {
    if (phase == TouchPhase::Begin && mouseFingerDown_) return;
    if (phase != TouchPhase::Begin && !mouseFingerDown_) return;
    const int id = touchId(kMouseFinger, phase == TouchPhase::Begin);
    const Point p = core_->toStage(x, y);
    core_->input().dispatchTouch(phase, id, p.x, p.y);
    mouseFingerDown_ = phase != TouchPhase::End;
    if (phase == TouchPhase::End) fingers_.erase(kMouseFinger);
}

int SdlHost::touchId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return 0;
    const int id = nextTouchId_++;
    if (nextTouchId_ <= 0) nextTouchId_ = 1;
    fingers_[finger] = id;
    return id;
}

void SdlHost::deliverTilt() {
    Input& input = core_->input();
    if (!input.hasAccelerometerListeners()) return;
    if (pointer_ == DeviceProfile::Pointer::Tilt) {
        // Left tips the phone so the game steers left, and so on; see docs/device-profiles.md.
        const double x = (tiltLeft_ ? kTip : 0) - (tiltRight_ ? kTip : 0);
        const double y = kRestY - (tiltUp_ ? kTip : 0) + (tiltDown_ ? kTip : 0);
        const double z = std::sqrt(std::max(0.0, 1 - x * x - y * y));
        input.dispatchAccelerometer({x, y, z});
    } else if (sensorReading_) {
        input.dispatchAccelerometer(*sensorReading_);
    }
}

}  // namespace wh
