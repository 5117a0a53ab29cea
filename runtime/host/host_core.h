#pragma once
// What both hosts share: the stage, input, device facts and the other runtime services lent to
// the application, activation bookkeeping, key default actions and composition of the frame.

#include <memory>

#include "runtime/audio/audio.h"
#include "runtime/device/device.h"
#include "runtime/device/lifecycle.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/container.h"
#include "runtime/host/application.h"
#include "runtime/host/tick_pacer.h"
#include "runtime/input/input.h"
#include "runtime/render/compositor.h"
#include "runtime/window/stage_geometry.h"

namespace wh {

class HostCore {
  public:
    HostCore(const DeviceFacts& facts, FrameSize frame, Timer& timer, Random& random, Trace& trace,
             BasicLifecycle& lifecycle, AudioOutput& audio);
    HostCore(const HostCore&) = delete;
    HostCore& operator=(const HostCore&) = delete;

    Runtime& runtime() { return runtime_; }
    Container& stage() { return stage_; }
    Input& input() { return input_; }
    const DeviceFacts& facts() const { return facts_; }
    FrameSize frameSize() const { return frameSize_; }
    BasicLifecycle& lifecycle() { return lifecycle_; }

    // Frame pixels to stage units and back.
    Point toStage(double px, double py) const { return {px - offset_.x, py - offset_.y}; }
    Point stageOffset() const { return offset_; }

    void start(Application& app);
    bool started() const { return app_ != nullptr; }
    // Runs one tick of the application when it is due by the pacer; returns whether it ran.
    bool tickIfDue();
    TickPacer& pacer() { return pacer_; }
    int64_t ticks() const { return ticks_; }

    // Activation changes reach the application once per change.
    void activate();
    void deactivate();
    bool active() const { return active_; }

    // Dispatches a key down and runs its default action unless a listener cancelled it: the
    // back key leaves the game; menu and search have no default action here. Returns whether
    // the default was cancelled.
    bool keyDown(int keyCode);

    // The device's screen changed (a desktop window resized): the facts say so at once, the
    // frame follows when the game asks for it (Lifecycle::useDeviceScreen), at the end of the
    // tick it asked in.
    void setScreen(FrameSize screen);

    // Draws the stage into the frame.
    const BitmapData& compose();
    const BitmapData& frame() const { return frame_; }

  private:
    void useScreenAsFrame();

    DeviceFacts facts_;
    FrameSize frameSize_;
    Point offset_;
    Timer& timer_;
    BasicLifecycle& lifecycle_;
    Container stage_;
    Input input_;
    Runtime runtime_;
    Compositor compositor_;
    BitmapData frame_;
    TickPacer pacer_;
    Application* app_ = nullptr;
    bool active_ = false;
    int64_t ticks_ = 0;
};

}  // namespace wh
