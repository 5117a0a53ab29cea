#pragma once
// The level's steering: the record `KEY` (the steps per frame the input asks for, which the frame
// reads once per frame) and the handlers that fill it in each control mode: the arrow keys and
// the space bar with the mouse-dragged pad ("keys"), the touch pad under one finger ("touch"), or
// tilt ("gyro"). The dog turns to the side it is steered to.

#include <functional>
#include <optional>
#include <vector>

#include "actors/actor.h"
#include "game/control_mode.h"
#include "runtime/input/input.h"
#include "scene/arrow_steps.h"

namespace wh {

// The steps asked for (xstp, ystp) and the arrows held (down) come from ArrowSteps.
struct SteeringKey : ArrowSteps {
    // the key codes the handlers accept
    std::vector<int> keys{keys::Space, keys::Left, keys::Up, keys::Right, keys::Down};
    Facing side = Facing::none;  // the facing asked for; none while no side is
};

class Steering {
  public:
    // What the handlers reach on the level screen; all of it lives as long as the steering.
    struct Parts {
        Input* input = nullptr;
        Container* screen = nullptr;             // stage points become screen points through it
        DisplayObject* surface = nullptr;        // the device screen's rectangle: presses steer
        Actor* dpad = nullptr;                   // the pad shown under the finger
        Actor* hero = nullptr;                   // turned to the side steered to
        Actor* action = nullptr;                 // pressed by the space bar
        std::function<void(bool on)> footsteps;  // starts and stops the footsteps loop
    };

    // The level's set-up: the parts and the dog's speed.
    void setUp(Parts parts, int dogSpeed);
    // Attaches the input of the control mode `mode` (once; again only after detach). In the gyro
    // mode the footsteps start and the tilt is calibrated afresh.
    void attach(ControlMode mode);
    // Detaches every input; a finger or mouse drag in progress is forgotten.
    void detach();
    bool attached() const { return on_; }

    SteeringKey KEY;
    int speed = 0;     // the dog's speed, stage units a frame
    double ytilt = 0;  // the tilt's y at calibration; 0 until the first reading
    int touchX = 0;    // where the pad was put down
    int touchY = 0;
    std::optional<int> touchID;  // the steering finger (touch mode)

  private:
    void key_down(int code);
    void key_up(int code);
    void touch_begin(double stageX, double stageY, int id);
    void touch_move(double stageX, double stageY, int id);
    void touch_end(int id);
    void accelRead(double x, double y);
    void facing();
    void footsteps(bool on) const {
        if (parts_.footsteps) parts_.footsteps(on);
    }

    Parts parts_;
    ControlMode mode_ = ControlMode::keys;
    bool on_ = false;
    bool mouseSteering_ = false;  // the mouse-dragged pad of the "keys" mode is engaged
    ListenerHandle keyDownHandle_;
    ListenerHandle keyUpHandle_;
    ListenerHandle accelHandle_;
};

}  // namespace wh
