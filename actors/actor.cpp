/*
 * Takes an actor from its form's values to its first visible frame. The constructor and create
 * both copy the form into the live members, attach supplies the random source, and init then
 * shuffles the steps and picks the opening frame. From there showFrame swaps bitmaps through
 * `visual`, hiding the old one before showing the new.
 */
#include "actors/actor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/device/device.h"

namespace wh {

Actor::Actor(std::string classPrefix, const FormSpec& form)
    : prefix(std::move(classPrefix)), form_(form) {
    // The class defaults hold from the start, so the pipeline can read them before `create`.
    applyForm();
}

void Actor::applyForm() {
    mob = form_.mob;
    player = form_.player;
    Fixed = form_.fixed;
    takesPresses = form_.pointer;
    handCursor = form_.pointer;
    // Hiding and the starting state are only switched on here; a form without them leaves
    // `visible` and STATE as they stand.
    if (form_.hidden) visible = false;
    if (form_.hasState) STATE = ActorState::IDL;
    airlement = form_.airlement;
}

FrameSet* Actor::set(std::string_view key) {
    if (key == "IDL") return &IDL;
    if (key == "HRT") return &HRT;
    if (key == "DIE") return &DIE;
    if (key == "WIN") return &WIN;
    return nullptr;
}

void Actor::create() {
    if (created_) return;
    created_ = true;
    if (DisplayObject* drawing = getChildByName("clip")) removeChild(drawing);
    busy = 0;
    direct.clear();
    // Frames have to be added after this point and before init, which counts them.
    IDL.clear();
    DIE.clear();
    HRT.clear();
    WIN.clear();
    applyForm();
}

void Actor::attach(ActorHost* host, Random* random) {
    host_ = host;
    random_ = random;
}

int Actor::pick(int n) {
    if (!random_)
        throw std::logic_error("actor " + name + " (" + prefix + ") has no random source");
    if (n <= 0) return 0;
    const int k = static_cast<int>(std::floor(random_->next() * n));
    // With n = 8, a random number of 0.5 gives 4; a value of 1.0 would give 8, one past the end,
    // and is brought back to 7.
    return std::clamp(k, 0, n - 1);
}

void Actor::init() {
    const int m = mob;
    tmp = {{0, m, Facing::L},   {0, -m, Facing::L}, {m, 0, Facing::R},  {-m, 0, Facing::L},
           {-m, -m, Facing::L}, {m, m, Facing::R},  {-m, m, Facing::L}, {m, -m, Facing::R}};
    direct.clear();
    while (!tmp.empty()) {
        const int k = pick(static_cast<int>(tmp.size()));
        direct.push_back(tmp[k]);
        // Drawing without replacement puts each of the eight steps in `direct` exactly once.
        tmp.erase(tmp.begin() + k);
    }
    const int frames = static_cast<int>(IDL.size());
    int k = 0;
    // A still actor takes the first shuffled step and frame 0 with the playhead stopped, but has
    // already used eight random numbers for the shuffle.
    if (Fixed || frames <= 1 || m == 0) {
        current = 0;
        playhead = 0;
    } else {
        k = pick(8);
        current = pick(frames);
        playhead = 1;
    }
    xstp = direct[k].x;
    ystp = direct[k].y;
    qstp = direct[k].q;
    zstp = &IDL;
    if (qstp == Facing::R && frames > 1 && m > 0) mirror();
    // An actor without idle frames shows nothing (and the animation step leaves it alone).
    showFrame(current >= 0 && current < frames ? IDL[current] : nullptr);
}

void Actor::takeStep(const DirectionStep& step) {
    xstp = step.x;
    ystp = step.y;
    turnTo(*this, step.q);
}

void Actor::showFrame(Bitmap* frame) {
    if (visual) visual->visible = false;
    visual = frame;
    if (visual) visual->visible = true;
}

void Actor::showIdleFrame(int index) {
    showFrame(index >= 0 && index < static_cast<int>(IDL.size()) ? IDL[index] : nullptr);
}

}  // namespace wh
