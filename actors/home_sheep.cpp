/*
 * Defines a wandering sheep and its drop, which ends either in collection at the goal or in a new
 * random direction.
 */
#include "actors/home_sheep.h"

#include "actors/actor_host.h"

namespace wh {

const std::vector<FormSpec>& HomeSheep::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.mob = 1;
        f.player = "rR";
        return std::vector<FormSpec>{f};
    }();
    return all;
}

HomeSheep::HomeSheep(const FormSpec& form) : Actor("Sheep_", form) {}

void HomeSheep::hit_release() {
    ActorHost* screen = host();
    if (!screen) return;
    // Cleared before any later return, so the sheep is let go on every path that has a host.
    screen->setGlued(nullptr);
    if (const Actor* dog = screen->hero()) {
        x = dog->x;
        y = dog->y;
    }
    if (const DisplayObject* pen = screen->goal()) {
        // x and y are in the parent's space, while the hit test needs global coordinates.
        const Point p = parent() ? parent()->localToGlobal({x, y}) : Point{x, y};
        if (pen->hitTestPoint(p.x, p.y, true)) {
            screen->playSound(SoundField::magicchime);
            screen->Sheep_Collect(*this);
            return;
        }
    }
    if (direct.empty()) return;  // never initialised: nothing to wander with
    const DirectionStep& d = direct[static_cast<size_t>(pick(static_cast<int>(direct.size())))];
    xstp = d.x;
    ystp = d.y;
    // Compares with the old qstp, so this must run before qstp is overwritten; an unchanged side
    // needs no mirroring.
    if (d.q != qstp) mirror();
    qstp = d.q;
}

}  // namespace wh
