/*
 * Lends the runtime services to one application and drives its ticks, activation and keys. Until
 * start has run, ticks and activation changes are dropped, not remembered. A new screen size
 * touches only the facts until a tick ends with a request pending; then frame and offset change
 * together.
 */
#include "runtime/host/host_core.h"

namespace wh {

HostCore::HostCore(const DeviceFacts& facts, FrameSize frame, Timer& timer, Random& random,
                   Trace& trace, BasicLifecycle& lifecycle, AudioOutput& audio)
    : facts_(facts),
      frameSize_(frame),
      offset_(wh::stageOffset(frame)),
      timer_(timer),
      lifecycle_(lifecycle),
      runtime_{stage_, facts_, timer, random, trace, lifecycle, audio, input_},
      frame_(frame.width, frame.height, false, 0xFF000000) {
    input_.setStage(&stage_);
}

void HostCore::start(Application& app) {
    // The first application stays for good; only its address is kept, so it must outlive the
    // ticks.
    if (app_) return;
    app_ = &app;
    app.start(runtime_);
}

bool HostCore::tickIfDue() {
    // Before start the pacer is not asked, so no tick is used up.
    if (!app_ || !pacer_.takeTick(timer_.milliseconds(), lifecycle_.frameRate())) return false;
    ++ticks_;
    app_->frame();
    if (lifecycle_.takeScreenRequest()) useScreenAsFrame();
    return true;
}

void HostCore::setScreen(FrameSize screen) {
    facts_.screenWidth = screen.width;
    facts_.screenHeight = screen.height;
}

void HostCore::useScreenAsFrame() {
    const FrameSize screen = landscape(facts_.screenWidth, facts_.screenHeight);
    if (screen == frameSize_) return;
    frameSize_ = screen;
    offset_ = wh::stageOffset(screen);
    frame_ = BitmapData(screen.width, screen.height, false, 0xFF000000);
}

void HostCore::activate() {
    if (active_ || !app_) return;
    active_ = true;
    app_->activate();
}

void HostCore::deactivate() {
    if (!active_ || !app_) return;
    active_ = false;
    // Input is released while the application still counts itself active; active_ is already
    // false, so a nested deactivate returns at once.
    input_.releaseAll();
    app_->deactivate();
}

bool HostCore::keyDown(int keyCode) {
    const bool cancelled = input_.dispatchKeyDown(keyCode);
    if (!cancelled && keyCode == keys::Back) lifecycle_.exit();
    return cancelled;
}

const BitmapData& HostCore::compose() {
    compositor_.compose(stage_, frame_, offset_);
    return frame_;
}

}  // namespace wh
