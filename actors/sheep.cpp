/*
 * Defines the three sheep forms and the drop that a hazard's strike can trigger. The drop unglues
 * the sheep, moves it to the dog, then either pens it or lets it wander on.
 */
#include "actors/sheep.h"

#include "actors/actor_host.h"
#include "runtime/display/container.h"

namespace wh {

const std::vector<FormSpec>& Sheep_::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec still;
        still.name = "static";
        FormSpec wandering;
        wandering.name = "wandering";
        wandering.mob = 1;
        wandering.newStepOnDrop = true;
        FormSpec steady = wandering;
        steady.name = "wandering_steady";
        steady.newStepOnDrop = false;
        return std::vector<FormSpec>{still, wandering, steady};
    }();
    return all;
}

Sheep_::Sheep_(const FormSpec& form) : Actor("Sheep_", form) {}

void Sheep_::hit_release() {
    // A static sheep leaves here still glued, because setGlued has not yet run.
    if (!wanders() || !host()) return;
    ActorHost& level = *host();
    level.setGlued(nullptr);
    if (const Actor* dog = level.hero()) {
        x = dog->x;
        y = dog->y;
    }
    if (const DisplayObject* pen = level.goal()) {
        // The sheep's x and y are relative to its parent, so they are converted to global
        // coordinates before the pen is tested.
        const Point at = parent() ? parent()->localToGlobal({x, y}) : Point{x, y};
        if (pen->hitTestPoint(at.x, at.y, true)) {
            level.playSound(SoundField::magicchime);
            level.Sheep_Collect(*this);
            // Stopping here keeps a penned sheep from being given a new step.
            return;
        }
    }
    if (form().newStepOnDrop && direct.size() == 8) {
        takeStep(direct[static_cast<size_t>(pick(8))]);
    }
}

}  // namespace wh
