#pragma once
// A level as the hazards see it: the recording host's dog, pen, carried sheep and record of
// calls, with the blast area named in "Bomb_Check <area>", and the three registries an actor
// can leave or rejoin, whose queued removals apply at the end of a frame as on a level.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/hazard.h"
#include "runtime/device/clock.h"
#include "tests/actors/actor_helpers.h"
#include "tests/support/recording_host.h"

namespace wh::test {

class HazardHost : public RecordingHost {
  public:
    void Bomb_Check(const DisplayObject& area) override {
        calls.push_back("Bomb_Check " + area.name);
    }
    void queueRemoval(Registry r, Actor& actor) override {
        RecordingHost::queueRemoval(r, actor);
        garbage.emplace_back(r, &actor);
    }

    // Lists the actor as a level's Register does: everywhere, and among the wanderers when it
    // moves by itself.
    void list(Actor& actor) {
        main.push_back(&actor);
        dynamic.push_back(&actor);
        if (actor.mob > 0) mobile.push_back(&actor);
    }
    // The end of a frame: the queued removals, each of the first entry where there is one.
    void endFrame() {
        for (auto [r, actor] : garbage) {
            std::vector<Actor*>& l = r == Registry::Main      ? main
                                     : r == Registry::Dynamic ? dynamic
                                                              : mobile;
            auto it = std::find(l.begin(), l.end(), actor);
            if (it != l.end()) l.erase(it);
        }
        garbage.clear();
    }
    static bool has(const std::vector<Actor*>& l, const Actor* a) {
        return std::find(l.begin(), l.end(), a) != l.end();
    }

    // `mobile` (RecordingHost's) also gets the appended actors, as `reg_mobile` does.
    std::vector<Actor*> main, dynamic;
    std::vector<std::pair<Registry, Actor*>> garbage;
};

// A filled square hit area of `half` about the actor's origin, named `name`.
inline void giveArea(Actor& actor, const char* name, double half) {
    actor.addChild(filledRect(name, -half, -half, 2 * half, 2 * half));
}

// The hazard of class T in the form named `form` ("" for a class's only form), set up as a level
// sets it up: made, given `frames` frames in each of its sets and a hit area, and initialised.
template <class T>
std::unique_ptr<T> makeHazard(const char* className, const char* form, HazardHost& host,
                              Random& random, int frames = 3) {
    auto h = std::make_unique<T>(chooseForm(className, T::forms(), form));
    h->create();
    h->attach(&host, &random);
    for (FrameSet* set : {&h->IDL, &h->WIN, &h->DIE}) addFrames(*h, *set, frames);
    giveArea(*h, "barrier", 10);
    h->init();
    return h;
}

}  // namespace wh::test
