#pragma once
// The game loop without a window: a manual frame pump, a scripted clock and random source,
// scripted input (in stage units), recorded sound, a captured trace, and screenshots of the
// composed frame. Tests and benchmarks run the game through it.

#include <filesystem>
#include <string>

#include "runtime/audio/recording_audio.h"
#include "runtime/device/clock.h"
#include "runtime/device/lifecycle.h"
#include "runtime/device/trace.h"
#include "runtime/host/host_core.h"

namespace wh {

class HeadlessHost {
  public:
    // The frame is the device screen turned to landscape. `documents` is what the lifecycle
    // reports as the documents folder; when empty, a fresh temporary folder is made for this host
    // and removed with it, so a test never writes into a real user's files.
    explicit HeadlessHost(const DeviceFacts& facts = {}, std::filesystem::path documents = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    void start(Application& app);
    // Moves the clock to the next tick and runs it.
    void step();
    void runFrames(int count);
    // Moves the clock forward by `ms`, running every tick that falls due before its end;
    // returns how many ran.
    int advanceTime(int64_t ms);

    void activate() { core_.activate(); }
    void deactivate() { core_.deactivate(); }
    // The device's screen changes, as a desktop window's does with the window; the frame follows
    // when the game takes it up.
    void setScreen(FrameSize screen) { core_.setScreen(screen); }

    // Scripted input, in stage units (anywhere, also off the screen).
    void touch(TouchPhase phase, int id, double stageX, double stageY);
    void mouse(MouseKind kind, double stageX, double stageY);
    // Returns whether a listener cancelled the default action (back leaves the game).
    bool keyDown(int keyCode) { return core_.keyDown(keyCode); }
    void keyUp(int keyCode) { core_.input().dispatchKeyUp(keyCode); }
    void tilt(double x, double y, double z) { core_.input().dispatchAccelerometer({x, y, z}); }

    // The stage drawn as the device would show it now.
    const BitmapData& composedFrame() { return core_.compose(); }
    bool screenshot(const std::filesystem::path& file, std::string& error);

    Runtime& runtime() { return core_.runtime(); }
    Container& stage() { return core_.stage(); }
    Input& input() { return core_.input(); }
    ScriptedTimer& timer() { return timer_; }
    ScriptedRandom& random() { return random_; }
    CapturingTrace& trace() { return trace_; }
    BasicLifecycle& lifecycle() { return lifecycle_; }
    RecordingAudio& audio() { return audio_; }
    HostCore& core() { return core_; }
    int64_t ticks() const { return core_.ticks(); }
    bool exitRequested() const { return lifecycle_.exitRequested(); }

  private:
    std::filesystem::path ownDocuments_;  // the temporary folder this host made, if any
    ScriptedTimer timer_;
    ScriptedRandom random_;
    CapturingTrace trace_;
    BasicLifecycle lifecycle_;
    RecordingAudio audio_;
    HostCore core_;
};

}  // namespace wh
