// Steering: the arrow keys and the space bar, the touch pad (or the mouse-dragged pad of the
// "keys" mode) and tilt. The handlers set the steering record and turn the dog; the frame reads
// the steps once per frame.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/save_record.h"
#include "scene/placement.h"
#include "screens/level/level_screen.h"

namespace wh {

namespace {

bool accepted(const SteeringKey& key, int code) {
    return std::find(key.keys.begin(), key.keys.end(), code) != key.keys.end();
}

}  // namespace

// Turns the dog to match the sign of KEY.xstp. With no sideways step the side stays empty and the
// dog keeps the way it last faced, so moving straight up or down never turns it.
void LevelScreen::facing() {
    KEY.side.clear();
    if (KEY.xstp != 0) KEY.side.push_back(KEY.xstp > 0 ? 'R' : 'L');
    // qstp remembers the side last turned to; without this test mirror would run again on every
    // event that keeps the same side.
    if (!KEY.side.empty() && KEY.side != hero_->qstp) {
        hero_->mirror();
        hero_->qstp = KEY.side;
    }
}

// Hooks up the input of the current control mode. A second call does nothing until steeringOff
// clears the flag. The handlers capture this, so the screen must stay in place while they are
// attached.
void LevelScreen::steeringOn() {
    if (steeringOn_) return;
    steeringOn_ = true;
    Input& in = *services_.input;
    const ControlMode mode = control();
    if (mode == ControlMode::keys || mode == ControlMode::touch) {
        if (mode == ControlMode::touch) touchID.reset();
        const PointerEvent::Source wanted =
            mode == ControlMode::touch ? PointerEvent::Source::Touch : PointerEvent::Source::Mouse;
        square->onPointer = [this, wanted](const PointerEvent& e) {
            // Each mode answers one kind of pointer, so the mouse can't steer in touch mode nor a
            // finger in keys mode.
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
        // Zero marks the tilt as uncalibrated, so accelRead takes its next non-zero ay as the rest
        // position.
        ytilt = 0;
        accelHandle_ = in.addAccelerometerListener(
            [this](const AccelerometerReading& r) { accelRead(r.x, r.y); });
        startLoop(footsteps, footstepsloop);
    }
}

// Drops the listeners and any drag in progress. KEY is left as it is, with its steps and held
// keys.
void LevelScreen::steeringOff() {
    steeringOn_ = false;
    if (square) square->onPointer = nullptr;
    mouseSteering_ = false;
    touchID.reset();
    keyDownHandle_.reset();
    keyUpHandle_.reset();
    accelHandle_.reset();
}

void LevelScreen::key_down(int code) {
    if (!accepted(KEY, code)) return;
    // The key-up listener is added on the first accepted press and dropped when the last held
    // arrow is released. Space never enters KEY.down, so the active() test is what prevents a
    // second listener after a Space press.
    if (KEY.down.empty() && !keyUpHandle_.active()) {
        keyUpHandle_ = services_.input->addKeyUpListener([this](int c) { key_up(c); });
    }
    // A repeated key-down for a held arrow must not add its step twice, because key_up takes it
    // back only once.
    if (std::find(KEY.down.begin(), KEY.down.end(), code) != KEY.down.end()) return;
    switch (code) {
        case keys::Space:
            // The space bar presses the action button as a click on it would.
            if (btn_action_->onPointer) {
                PointerEvent press;
                press.kind = PointerEvent::Kind::Down;
                press.source = PointerEvent::Source::Mouse;
                btn_action_->onPointer(press);
            }
            break;
        // Steps add up, so opposite arrows cancel: at speed 5, Left gives xstp -5, Right as well
        // brings it to 0, and releasing Left then leaves 5.
        case keys::Left:
            KEY.xstp -= speed;
            KEY.down.push_back(code);
            break;
        case keys::Right:
            KEY.xstp += speed;
            KEY.down.push_back(code);
            break;
        case keys::Up:
            KEY.ystp -= speed;
            KEY.down.push_back(code);
            break;
        case keys::Down:
            KEY.ystp += speed;
            KEY.down.push_back(code);
            break;
        default:
            break;
    }
    facing();
}

void LevelScreen::key_up(int code) {
    if (!accepted(KEY, code)) return;
    auto held = std::find(KEY.down.begin(), KEY.down.end(), code);
    // Only a key counted as held gives its step back (a key held through a pause was forgotten
    // by the fresh record and has nothing to give back).
    if (held == KEY.down.end()) return;
    switch (code) {
        case keys::Left:
            KEY.xstp += speed;
            break;
        case keys::Right:
            KEY.xstp -= speed;
            break;
        case keys::Up:
            KEY.ystp += speed;
            break;
        case keys::Down:
            KEY.ystp -= speed;
            break;
        default:
            break;
    }
    KEY.down.erase(held);
    if (KEY.down.empty()) {
        keyUpHandle_.reset();
        stopLoop(footsteps, footstepsloop);
    }
    facing();
}

void LevelScreen::touch_begin(double stageX, double stageY, int id) {
    const bool touchMode = control() == ControlMode::touch;
    if (touchMode && touchID) return;  // one steering finger at a time
    const Point p = globalToLocal({stageX, stageY});
    dpad_->current = 0;
    dpad_->playhead = 1;
    dpad_->x = roundHalfUp(p.x);
    dpad_->y = roundHalfUp(p.y);
    dpad_->visible = true;
    startLoop(footsteps, footstepsloop);
    if (touchMode) {
        touchID = id;
    } else {
        mouseSteering_ = true;
    }
    // The pad's rounded starting place is the centre from which touch_move measures direction.
    // KEY's steps don't change until the first move.
    touchX = static_cast<int>(dpad_->x);
    touchY = static_cast<int>(dpad_->y);
}

void LevelScreen::touch_move(double stageX, double stageY, int id) {
    const bool touchMode = control() == ControlMode::touch;
    if (touchMode ? (!touchID || *touchID != id) : !mouseSteering_) return;
    const Point p = globalToLocal({stageX, stageY});
    dpad_->x = roundHalfUp(p.x);
    dpad_->y = roundHalfUp(p.y);
    if (!touchMode) dpad_->visible = true;
    // Only the direction of the drag counts, not its length. At speed 10, a drag of 30 right and
    // 40 down gives steps 6 and 8 and a rotation of 53 degrees.
    const double a = std::atan2(dpad_->y - touchY, dpad_->x - touchX);
    KEY.xstp = static_cast<int>(roundHalfUp(speed * std::cos(a)));
    KEY.ystp = static_cast<int>(roundHalfUp(speed * std::sin(a)));
    dpad_->rotation = roundHalfUp(a * 180.0 / std::numbers::pi);
    facing();
}

void LevelScreen::touch_end(int id) {
    const bool touchMode = control() == ControlMode::touch;
    if (touchMode ? (!touchID || *touchID != id) : !mouseSteering_) return;
    dpad_->visible = false;
    stopLoop(footsteps, footstepsloop);
    KEY.xstp = 0;
    KEY.ystp = 0;
    touchID.reset();
    mouseSteering_ = false;
}

void LevelScreen::accelRead(double ax, double ay) {
    if (ytilt == 0) {
        ytilt = ay;
        return;
    }
    // Tilt is measured from the calibrated ay. With speed 10, ytilt 0.5, ax 0.3 and ay 0.1, the
    // angle has cosine 0.6 and sine 0.8, so the negated steps are -6 and -8.
    const double a = std::atan2(-(ay - ytilt), ax);
    KEY.xstp = -static_cast<int>(roundHalfUp(speed * std::cos(a)));
    KEY.ystp = -static_cast<int>(roundHalfUp(speed * std::sin(a)));
    facing();
}

}  // namespace wh
