// Steering the prototype's hero in its three control modes: the arrow keys, a drag on the touch
// screen, tilting the device. Each handler writes the steering record that Engine reads and turns
// the hero to the direction list of the step. Steering is always at full speed.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "legacy/prototype_level_screen.h"
#include "scene/placement.h"

namespace wh {

namespace {

int roundedDegrees(double radians) {
    return static_cast<int>(roundHalfUp(radians * 180 / std::numbers::pi));
}

// The direction of a touch drag at whole degrees `a` (y grows downward). The lower left bound is
// 90 degrees, not 112.5, so the sectors are not symmetric about the horizontal.
void dragDirection(int a, std::string& str, Facing& side) {
    str.clear();
    if (22.5 < a && a < 157.5) {
        str = "D";
        side = Facing::L;
    } else if (-157.5 < a && a < -22.5) {
        str = "U";
        side = Facing::L;
    }
    if (-67.5 < a && a < 67.5) {
        str += "R";
        side = Facing::R;
    } else if ((90 < a && a < 180) || (-180 < a && a < -112.5)) {
        str += "L";
        side = Facing::L;
    }
}

// The same sectors turned half a circle, as the tilt's steps are.
void tiltDirection(int a, std::string& str, Facing& side) {
    str.clear();
    if (22.5 < a && a < 157.5) {
        str = "U";
        side = Facing::L;
    } else if (-157.5 < a && a < -22.5) {
        str = "D";
        side = Facing::L;
    }
    if (-67.5 < a && a < 67.5) {
        str += "L";
        side = Facing::L;
    } else if ((90 < a && a < 180) || (-180 < a && a < -112.5)) {
        str += "R";
        side = Facing::R;
    }
}

void stepDirection(ProtoSteering& key) {
    key.str.clear();
    if (key.ystp > 0) {
        key.str = "D";
        key.side = Facing::L;
    } else if (key.ystp < 0) {
        key.str = "U";
        key.side = Facing::L;
    }
    if (key.xstp > 0) {
        key.str += "R";
        key.side = Facing::R;
    } else if (key.xstp < 0) {
        key.str += "L";
        key.side = Facing::L;
    }
}

bool holds(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

void PrototypeLevelScreen::turnHero() {
    if (KEY.str.empty()) return;  // the hero keeps its list and facing
    if (FrameList* list = hero->list(KEY.str)) hero->zstp = list;
    turnTo(*hero, KEY.side);
}

void PrototypeLevelScreen::attachSteering() {
    if (steering_) return;
    steering_ = true;
    Input& in = *services_.input;
    switch (control) {
        case ControlMode::keys:
            keyDownHandle_ = in.addKeyDownListener([this](int code) {
                key_down(code);
                return false;
            });
            keyUpHandle_ = in.addKeyUpListener([this](int code) { key_up(code); });
            break;
        case ControlMode::touch:
            square->takesPresses = true;
            square->onPointer = [this](const PointerEvent& e) {
                if (e.source != PointerEvent::Source::Touch) return;
                switch (e.kind) {
                    case PointerEvent::Kind::Down:
                        touch_begin(e.id, e.stageX, e.stageY);
                        break;
                    case PointerEvent::Kind::Move:
                        if (touchMoves_) touch_move(e.id, e.stageX, e.stageY);
                        break;
                    case PointerEvent::Kind::Up:
                        touch_end(e.id);
                        break;
                }
            };
            break;
        case ControlMode::gyro:
            accelHandle_ = in.addAccelerometerListener(
                [this](const AccelerometerReading& r) { accelRead(r.x, r.y); });
            break;
    }
}

void PrototypeLevelScreen::detachSteering() {
    steering_ = false;
    touchMoves_ = false;
    keyDownHandle_.reset();
    keyUpHandle_.reset();
    accelHandle_.reset();
    if (square) {
        square->takesPresses = false;
        square->onPointer = nullptr;
    }
}

// ---- keys ----

void PrototypeLevelScreen::key_down(int code) {
    if (!holds(KEY.keys, code)) return;
    const bool first = KEY.down.empty();
    if (!KEY.pressArrow(code, speed)) return;  // repeats change nothing
    if (first) startLoop(footsteps, footstepsloop);
    stepDirection(KEY);
    turnHero();
}

void PrototypeLevelScreen::key_up(int code) {
    if (!KEY.releaseArrow(code, speed)) return;
    if (KEY.down.empty()) stopLoop(footsteps, footstepsloop);
    stepDirection(KEY);
    turnHero();
}

// ---- touch ----

void PrototypeLevelScreen::touch_begin(int id, double stageX, double stageY) {
    if (touchID) return;  // one steering finger; the others are ignored
    touchID = id;
    const Point p = globalToLocal({stageX, stageY});
    touchX = static_cast<int>(roundHalfUp(p.x));
    touchY = static_cast<int>(roundHalfUp(p.y));
    startLoop(footsteps, footstepsloop);
    touchMoves_ = true;
}

void PrototypeLevelScreen::touch_end(int id) {
    if (!touchID || *touchID != id) return;
    touchMoves_ = false;
    dpad->visible = false;
    stopLoop(footsteps, footstepsloop);
    KEY.xstp = 0;
    KEY.ystp = 0;
    touchID.reset();
}

void PrototypeLevelScreen::touch_move(int id, double stageX, double stageY) {
    if (!touchID || *touchID != id) return;
    const Point p = globalToLocal({stageX, stageY});
    dpad->x = roundHalfUp(p.x);
    dpad->y = roundHalfUp(p.y);
    const double angle = std::atan2(dpad->y - touchY, dpad->x - touchX);
    KEY.xstp = static_cast<int>(roundHalfUp(speed * std::cos(angle)));
    KEY.ystp = static_cast<int>(roundHalfUp(speed * std::sin(angle)));
    const int a = roundedDegrees(angle);
    dpad->rotation = a;
    dpad->visible = true;
    dragDirection(a, KEY.str, KEY.side);
    turnHero();
}

// ---- tilt ----

void PrototypeLevelScreen::accelRead(double ax, double ay) {
    // The first reading after each Resume is the level attitude. (Its own flag: a level reading
    // of exactly 0 does not make the next reading calibrate again.)
    if (!calibrated_) {
        ytilt = ay;
        calibrated_ = true;
        return;
    }
    const double angle = std::atan2(-(ay - ytilt), ax);
    KEY.xstp = -static_cast<int>(roundHalfUp(speed * std::cos(angle)));
    KEY.ystp = -static_cast<int>(roundHalfUp(speed * std::sin(angle)));
    tiltDirection(roundedDegrees(angle), KEY.str, KEY.side);
    turnHero();
}

}  // namespace wh
