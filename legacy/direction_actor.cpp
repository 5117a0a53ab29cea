/*
 * Plays an actor's frames from the list of the direction it steps in. The constructor points the
 * eight direction names at shared lists, create() empties those lists in place, and init()
 * shuffles the eight steps and draws a start. create() must therefore run before the lists are
 * filled, and init() after. From then on takeStep() changes the move and the list together, while
 * animationStep() advances the counter through whichever list zstp names.
 */
#include "legacy/direction_actor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/device/device.h"

namespace wh {

DirectionActor::DirectionActor(std::string classPrefix, int speed, const DirectionShares& shares)
    : prefix(std::move(classPrefix)), mob(speed) {
    // The order matches both the Direction enum and shares, so one index serves all three. With
    // shares {0, 0, 0, 1, 1, 1, 0, 0}, UR, U and UL point at lists_[1] and the rest at lists_[0];
    // at() throws on an index outside 0..7.
    FrameList** fields[] = {&D, &DR, &R, &UR, &U, &UL, &L, &DL};
    for (size_t i = 0; i < shares.size(); ++i) *fields[i] = &lists_.at(shares[i]);
}

FrameList* DirectionActor::list(Direction direction) {
    FrameList* fields[] = {D, DR, R, UR, U, UL, L, DL};
    return fields[static_cast<int>(direction)];
}

FrameList* DirectionActor::list(std::string_view key) {
    static constexpr std::array<std::string_view, 8> keys = {"D", "DR", "R", "UR",
                                                             "U", "UL", "L", "DL"};
    for (size_t i = 0; i < keys.size(); ++i)
        if (key == keys[i]) return list(static_cast<Direction>(i));
    return nullptr;
}

void DirectionActor::create() {
    if (created_) return;
    created_ = true;
    takesPresses = false;
    handCursor = false;
    if (DisplayObject* drawing = getChildByName("clip")) removeChild(drawing);
    current = 1;
    playhead = 1;
    player = "rR";
    for (FrameList& l : lists_) l.clear();
    clearOwnLists();
    direct.clear();
    createExtras();
}

int DirectionActor::pick(int n) {
    if (n <= 0) return 0;
    if (!random_)
        throw std::logic_error("legacy actor " + name + " (" + prefix + ") has no random source");
    // With n = 8 and 0.6 drawn, 4.8 floors to 4; the clamp keeps the index valid should the
    // product reach n.
    const int k = static_cast<int>(std::floor(random_->next() * n));
    return std::clamp(k, 0, n - 1);
}

void DirectionActor::init() {
    const int m = mob;
    tmp = {{0, m, D, Facing::L},   {0, -m, U, Facing::L},   {m, 0, R, Facing::R},
           {-m, 0, L, Facing::L},  {-m, -m, UL, Facing::L}, {m, m, DR, Facing::R},
           {-m, m, DL, Facing::L}, {m, -m, UR, Facing::R}};
    direct.clear();
    // Each pass moves one remaining entry across, so direct ends up with all eight steps, each
    // once, and pick(8) below stays in range.
    while (!tmp.empty()) {
        const int k = pick(static_cast<int>(tmp.size()));
        direct.push_back(tmp[k]);
        tmp.erase(tmp.begin() + k);
    }
    const DirectionListStep& start = direct[pick(8)];
    xstp = start.x;
    ystp = start.y;
    zstp = start.z;
    qstp = start.q;
    if (mirrorsAtStart()) mirror();
    const int frames = static_cast<int>(zstp->size());
    current = pick(frames);
    playhead = 1;
    // An actor whose list the art left empty shows nothing.
    showFrame(frames > 0 ? (*zstp)[current] : nullptr);
}

void DirectionActor::takeStep(const DirectionListStep& step) {
    xstp = step.x;
    ystp = step.y;
    zstp = step.z;
    turnTo(*this, step.q);
}

void DirectionActor::showFrame(Bitmap* frame) {
    if (visual) visual->visible = false;
    visual = frame;
    if (visual) visual->visible = true;
}

void DirectionActor::animationStep() {
    if (!visible || !zstp || zstp->size() <= 1) return;
    const int length = static_cast<int>(zstp->size());
    if (visual) visual->visible = false;
    if (player == "pA") {
        if (current >= length) playEnded();
    } else if (player == "pR") {
        if (current >= length) {
            playhead = -1;
        } else if (current <= 1 && playhead == -1) {
            playEnded();
        }
    } else if (player == "rA") {
        if (current >= length) current = 0;
    } else if (player == "rR") {
        // A three-frame list runs 1, 2, 3, 2, 1, 2: the ends turn the play without repeating a
        // frame.
        if (current >= length) {
            playhead = -1;
        } else if (current <= 1) {
            playhead = 1;
        }
    }
    // playEnded() belongs to the subclass and may hide the actor or change its list, so both are
    // tested again before the list is indexed.
    if (!visible || !zstp || zstp->empty()) return;
    current += playhead;
    // A counter a turn or the idle rule left beyond the list shows the list's nearest end.
    const int last = static_cast<int>(zstp->size()) - 1;
    visual = (*zstp)[static_cast<size_t>(std::clamp(current - 1, 0, last))];
    visual->visible = true;
}

}  // namespace wh
