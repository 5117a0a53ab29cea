#pragma once
// Test doubles for actors: a scripted random source, a host that records what actors ask of
// their screen, and helpers that give an actor frame bitmaps without drawing anything.

#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_host.h"
#include "runtime/device/device.h"

namespace wh::test {

// Hands out the scripted numbers in order, then `fallback` for ever.
class ScriptedRandom : public Random {
  public:
    ScriptedRandom(std::vector<double> script = {}, double fallback = 0)
        : script_(std::move(script)), fallback_(fallback) {}
    double next() override {
        ++draws;
        return position_ < script_.size() ? script_[position_++] : fallback_;
    }
    int draws = 0;

  private:
    std::vector<double> script_;
    size_t position_ = 0;
    double fallback_;
};

// A small linear congruential source, for property checks over many sequences.
class SeededRandom : public Random {
  public:
    explicit SeededRandom(uint32_t seed) : state_(seed) {}
    double next() override {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }

  private:
    uint32_t state_;
};

class RecordingHost : public ActorHost {
  public:
    void BTN_end() override { calls.push_back("BTN_end"); }
    void QA_set() override { calls.push_back("QA_set"); }
    void appendMobile(Actor& actor) override { mobile.push_back(&actor); }
    void queueRemoval(Registry r, Actor& actor) override {
        calls.push_back(std::string("remove ") + registryName(r));
    }
    std::vector<std::string> calls;
    std::vector<Actor*> mobile;
};

// Appends `count` hidden frame bitmaps to the set, as the frame cache does.
inline void addFrames(Actor& actor, FrameSet& set, int count) {
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_unique<Bitmap>(std::make_shared<BitmapData>(1, 1));
        frame->visible = false;
        set.push_back(actor.addChild(std::move(frame)));
    }
}

// Index of the shown frame in the set, -1 when none is; fails the test when more than one is.
inline int shownIndex(const FrameSet& set) {
    int shown = -1;
    for (size_t i = 0; i < set.size(); ++i) {
        if (set[i]->visible) {
            if (shown != -1) return -2;
            shown = static_cast<int>(i);
        }
    }
    return shown;
}

}  // namespace wh::test
