/*
 * Turns arrow keys, pointer drags or tilt readings into the step held in `KEY`, and turns the dog
 * to match its horizontal part. After setUp supplies the parts, attach hooks up the listeners for
 * one control mode and detach removes them. Arrow keys add and take back their share of the step
 * one by one, while pointer and tilt input replace it with `speed` split along an angle. In keys
 * mode the mouse steers as well, writing to the same record.
 */
#include "screens/level/steering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/placement.h"

namespace wh {

namespace {

bool accepted(const SteeringKey& key, int code) {
    return std::find(key.keys.begin(), key.keys.end(), code) != key.keys.end();
}

}  // namespace

void Steering::setUp(Parts parts, int dogSpeed) {
    parts_ = std::move(parts);
    speed = dogSpeed;
}

void Steering::facing() {
    // Only the horizontal step counts. Moving straight up or down gives `none`, so the dog keeps
    // the way it last faced.
    KEY.side = KEY.xstp > 0 ? Facing::R : KEY.xstp < 0 ? Facing::L : Facing::none;
    if (KEY.side != Facing::none) turnTo(*parts_.hero, KEY.side);
}

void Steering::attach(ControlMode mode) {
    // A second call changes nothing, not even the mode; switching modes needs a detach first.
    if (on_) return;
    on_ = true;
    mode_ = mode;
    Input& in = *parts_.input;
    if (mode == ControlMode::keys || mode == ControlMode::touch) {
        if (mode == ControlMode::touch) touchID.reset();
        const PointerEvent::Source wanted =
            mode == ControlMode::touch ? PointerEvent::Source::Touch : PointerEvent::Source::Mouse;
        parts_.surface->onPointer = [this, wanted](const PointerEvent& e) {
            if (e.source != wanted) return;
            switch (e.kind) {
                case PointerEvent::Kind::Down:
                    touch_begin(e.stageX, e.stageY, e.id);
                    break;
                case PointerEvent::Kind::Move:
                    touch_move(e.stageX, e.stageY, e.id);
                    break;
                case PointerEvent::Kind::Up:
                    touch_end(e.id);
                    break;
            }
        };
    }
    if (mode == ControlMode::keys) {
        keyDownHandle_ = in.addKeyDownListener([this](int code) {
            key_down(code);
            return false;
        });
    } else if (mode == ControlMode::gyro) {
        // Zero marks that no resting tilt has been taken yet; accelRead fills it from the next
        // reading.
        ytilt = 0;
        accelHandle_ = in.addAccelerometerListener(
            [this](const AccelerometerReading& r) { accelRead(r.x, r.y); });
        // Tilt has no press or release to switch the sound, so it plays for as long as this mode
        // is attached.
        footsteps(true);
    }
}

// Leaves `KEY` as it is; the caller replaces the record when steering starts afresh. The surface
// check lets this run before setUp.
void Steering::detach() {
    on_ = false;
    if (parts_.surface) parts_.surface->onPointer = nullptr;
    mouseSteering_ = false;
    touchID.reset();
    keyDownHandle_.reset();
    keyUpHandle_.reset();
    accelHandle_.reset();
}

void Steering::key_down(int code) {
    if (!accepted(KEY, code)) return;
    // The release listener exists only while an arrow is held: added with the first, dropped by
    // key_up with the last.
    if (KEY.down.empty() && !keyUpHandle_.active()) {
        keyUpHandle_ = parts_.input->addKeyUpListener([this](int c) { key_up(c); });
    }
    // Key repeat sends the same code again while it is held; without this test each repeat would
    // add another step.
    if (KEY.holds(code)) return;
    if (code == keys::Space) {
        // The space bar presses the action button as a click on it would.
        if (parts_.action->onPointer) {
            PointerEvent press;
            press.kind = PointerEvent::Kind::Down;
            press.source = PointerEvent::Source::Mouse;
            parts_.action->onPointer(press);
        }
    } else {
        KEY.pressArrow(code, speed);
    }
    facing();
}

void Steering::key_up(int code) {
    // Only a key counted as held gives its step back (a key held through a pause was forgotten
    // by the fresh record and has nothing to give back).
    if (!accepted(KEY, code) || !KEY.releaseArrow(code, speed)) return;
    // With a second arrow still held, the listener and the footsteps carry on.
    if (KEY.down.empty()) {
        keyUpHandle_.reset();
        footsteps(false);
    }
    facing();
}

void Steering::touch_begin(double stageX, double stageY, int id) {
    const bool touchMode = mode_ == ControlMode::touch;
    if (touchMode && touchID) return;  // one steering finger at a time
    const Point p = parts_.screen->globalToLocal({stageX, stageY});
    Actor& dpad = *parts_.dpad;
    dpad.current = 0;
    dpad.playhead = 1;
    // The pad jumps to the finger, and this rounded spot becomes the centre that later moves are
    // measured from. No step is set until the pointer moves.
    dpad.x = roundHalfUp(p.x);
    dpad.y = roundHalfUp(p.y);
    dpad.visible = true;
    footsteps(true);
    if (touchMode) {
        touchID = id;
    } else {
        mouseSteering_ = true;
    }
    touchX = static_cast<int>(dpad.x);
    touchY = static_cast<int>(dpad.y);
}

void Steering::touch_move(double stageX, double stageY, int id) {
    const bool touchMode = mode_ == ControlMode::touch;
    // In touch mode only the finger that began the steering counts; with the mouse, only movement
    // after a press does.
    if (touchMode ? (!touchID || *touchID != id) : !mouseSteering_) return;
    const Point p = parts_.screen->globalToLocal({stageX, stageY});
    Actor& dpad = *parts_.dpad;
    dpad.x = roundHalfUp(p.x);
    dpad.y = roundHalfUp(p.y);
    if (!touchMode) dpad.visible = true;
    // Only the direction matters, not the distance. With speed 5, a centre at (100, 100) and the
    // pointer at (130, 140), the angle is about 53 degrees, giving steps of 3 and 4 and a pad
    // rotation of 53.
    const double a = std::atan2(dpad.y - touchY, dpad.x - touchX);
    KEY.xstp = static_cast<int>(roundHalfUp(speed * std::cos(a)));
    KEY.ystp = static_cast<int>(roundHalfUp(speed * std::sin(a)));
    dpad.rotation = roundHalfUp(a * 180.0 / std::numbers::pi);
    facing();
}

void Steering::touch_end(int id) {
    const bool touchMode = mode_ == ControlMode::touch;
    if (touchMode ? (!touchID || *touchID != id) : !mouseSteering_) return;
    parts_.dpad->visible = false;
    footsteps(false);
    // The step is cleared without calling facing(), so the dog stays turned the way it was going.
    KEY.xstp = 0;
    KEY.ystp = 0;
    touchID.reset();
    mouseSteering_ = false;
}

void Steering::accelRead(double ax, double ay) {
    // The first non-zero reading becomes the neutral tilt and moves nothing, so the player may
    // hold the device at a comfortable angle.
    if (ytilt == 0) {
        ytilt = ay;
        return;
    }
    // With speed 5, a neutral of 0.5 and a reading of (-0.3, 0.1), the angle is that of (-0.3,
    // 0.4), whose cosine is -0.6 and sine 0.8. After the sign change the step is 3 across and -4
    // down.
    const double a = std::atan2(-(ay - ytilt), ax);
    KEY.xstp = -static_cast<int>(roundHalfUp(speed * std::cos(a)));
    KEY.ystp = -static_cast<int>(roundHalfUp(speed * std::sin(a)));
    facing();
}

}  // namespace wh
