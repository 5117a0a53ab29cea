// One frame of play on the prototype level: the field scrolls under the steered hero, walls stop
// the hero and turn the wanderers, the actors are culled, sorted and animated, touching a sheep or
// a coin collects it, and after each collection the win and loss tests run.

#include <algorithm>

#include "legacy/prototype_level_screen.h"

namespace wh {

void PrototypeLevelScreen::Engine() {
    if (!mapBitmap || !hero) return;  // nothing to play before the picture is in place
    const int sheepBefore = sheep;
    const int coinsBefore = hearts;
    scrollStep();
    heroAndWalls();
    turnWanderers();
    scrollField();
    cullAndOrder();
    contacts();
    idleHero();
    animate();
    if (applyRemovals()) endTests(sheepBefore, coinsBefore);
}

// The field scrolls against the steering, but not on an axis where the hero has not yet
// reached the stage centre in its direction of travel: there the hero walks.
void PrototypeLevelScreen::scrollStep() {
    xmap = -KEY.xstp;
    ymap = -KEY.ystp;
    if ((KEY.xstp > 0 && hero->x < centerX) || (KEY.xstp < 0 && hero->x > centerX)) xmap = 0;
    if ((KEY.ystp > 0 && hero->y < centerY) || (KEY.ystp < 0 && hero->y > centerY)) ymap = 0;
}

// Each axis is tested from the hero's present place, so a diagonal into a wall slides along it.
void PrototypeLevelScreen::heroAndWalls() {
    hero->xstp = KEY.xstp;
    hero->ystp = KEY.ystp;
    if (inBarrier(hero->x + hero->xstp, hero->y)) {
        hero->xstp = 0;
        xmap = 0;
    }
    if (inBarrier(hero->x, hero->y + hero->ystp)) {
        hero->ystp = 0;
        ymap = 0;
    }
}

// A wanderer about to step into a wall tries its eight steps from a random one on and takes
// the first that leads out of the walls; boxed in, it keeps its step.
void PrototypeLevelScreen::turnWanderers() {
    const std::vector<ProtoActor*> mobile = scene_.reg_mobile;
    for (ProtoActor* a : mobile) {
        if (a == hero || a->direct.empty()) continue;
        if (!inBarrier(a->x + a->xstp, a->y + a->ystp)) continue;
        const size_t b = static_cast<size_t>(a->pick(8));
        for (size_t i = 0; i < a->direct.size(); ++i) {
            const DirectionListStep& step = a->direct[(b + i) % a->direct.size()];
            if (!inBarrier(a->x + step.x, a->y + step.y)) {
                a->takeStep(step);
                break;
            }
        }
    }
}

// The picture moves within its bounds, the walls follow it, and every scrolled actor moves as
// the walls did; then the wanderers, the hero among them, take their own steps. While the field
// scrolls, the hero's own step and the scroll cancel.
void PrototypeLevelScreen::scrollField() {
    LegacyScene<ProtoActor>::moveWithin(*mapBitmap, xmap, ymap,
                                        {map_xmin, map_xmax, map_ymin, map_ymax});
    zmap = scene_.followMap(*mapBitmap, *barrier);
    scene_.moveWanderers();
}

void PrototypeLevelScreen::cullAndOrder() {
    scene_.cull(square->getBounds(this));
    scene_.depthOrder();
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(square), static_cast<DisplayObject*>(dpad),
          static_cast<DisplayObject*>(gear), static_cast<DisplayObject*>(action)})
        raiseToTop(*o);
}

void PrototypeLevelScreen::contacts() {
    DisplayObject* reach = hero->barrier();
    if (!reach) return;
    const std::vector<ProtoActor*> dynamic = scene_.reg_dynamic;
    for (ProtoActor* a : dynamic) {
        if (a == hero || !a->visible || a->busy) continue;
        DisplayObject* area = a->barrier();
        if (area && area->hitTestObject(*reach)) {
            a->busy = true;
            a->hit_hero();
        }
    }
}

// Standing, the hero shows one frame of its last list (see DirectionActor::animationStep).
void PrototypeLevelScreen::idleHero() {
    if (KEY.xstp == 0 && KEY.ystp == 0) hero->current = 5;
}

// The action button is stepped with the actors that have a barrier, for this step only.
void PrototypeLevelScreen::animate() {
    std::vector<ProtoActor*> stepped = scene_.reg_dynamic;
    stepped.push_back(action);
    LegacyScene<ProtoActor>::animationStep(std::move(stepped));
}

// Returns whether any actor was removed.
bool PrototypeLevelScreen::applyRemovals() {
    std::vector<const ProtoActor*> removed;
    while (!reg_garbage.empty()) {
        ProtoActor* a = reg_garbage.front();
        reg_garbage.erase(reg_garbage.begin());
        if (std::find(removed.begin(), removed.end(), a) != removed.end()) continue;  // twice
        removed.push_back(a);
        eraseFirst(scene_.reg_dynamic, a);
        eraseFirst(scene_.reg_, a);
        eraseFirst(scene_.reg_mobile, a);
        removeChild(a);
    }
    return !removed.empty();
}

// The tests run once after a frame's removals. A frame that collects two sheep (or coins) at once
// crosses the mark as surely as one that collects a single one.
void PrototypeLevelScreen::endTests(int sheepBefore, int coinsBefore) {
    if (sheep <= kWinSheepLeft && sheepBefore > kWinSheepLeft) {
        scr_multi->init(PanelChoice::win);
    } else if (hearts <= kLossCoinsLeft && coinsBefore > kLossCoinsLeft) {
        scr_multi->init(PanelChoice::loose);
    }
}

}  // namespace wh
