// The level's frame: scrolling under the dog, walls, wanderers, contacts, the carried sheep and
// the clock while the dog is steered; the count-up of the time left into the score while held.

#include <algorithm>
#include <cmath>

#include "game/save_record.h"
#include "runtime/device/device.h"
#include "scene/map_scroll.h"
#include "scene/wanderer_turn.h"
#include "screens/level/level_screen.h"

namespace wh {

bool LevelScreen::inShape(const DisplayObject* shape, double px, double py) const {
    if (!shape) return false;
    const Point g = localToGlobal({px, py});
    return shape->hitTestPoint(g.x, g.y, true);
}

void LevelScreen::Engine() {
    if (!setupDone_) return;
    if (!SCREENSTATE) {
        engineSteering();
    } else {
        engineHeld();
    }
    scene_->animationStep();
    scene_->deferredRemoval();
}

void LevelScreen::engineSteering() {
    Scene& sc = *scene_;
    Actor& dog = *hero_;
    steerDog(dog);
    turnWanderers();
    scrollWithMap(dog);
    sc.cull(stage_.screenRect());
    touchContacts(dog);
    carrySheep(dog);
    raiseOverlays();
    // A standing dog shows one still frame of its walk.
    if (dog.zstp == &dog.IDL && dog.xstp == 0 && dog.ystp == 0) dog.current = 5;
    sc.buildAnimate(true);
    readClock();
}

void LevelScreen::steerDog(Actor& dog) {
    const SteeringKey& KEY = steering_.KEY;
    int& xmap = stage_.xmap;
    int& ymap = stage_.ymap;
    // The map scrolls against the dog's step, except while the dog walks back toward the
    // centre of the stage.
    const double cx = mydat->centerX;
    const double cy = mydat->centerY;
    xmap = -KEY.xstp;
    ymap = -KEY.ystp;
    if ((KEY.xstp > 0 && dog.x < cx) || (KEY.xstp < 0 && dog.x > cx)) xmap = 0;
    if ((KEY.ystp > 0 && dog.y < cy) || (KEY.ystp < 0 && dog.y > cy)) ymap = 0;
    dog.xstp = KEY.xstp;
    dog.ystp = KEY.ystp;
    // Walls, each axis on its own from the dog's origin before the move (so it slides).
    if (inShape(borders_, dog.x + KEY.xstp, dog.y)) {
        dog.xstp = 0;
        xmap = 0;
    }
    if (inShape(borders_, dog.x, dog.y + KEY.ystp)) {
        dog.ystp = 0;
        ymap = 0;
    }
}

void LevelScreen::turnWanderers() {
    // Flyers turn at the `air` shape alone, the others at the whole barrier; the dog is steered.
    auto areaOf = [this](const Actor& w) -> const DisplayObject* {
        if (&w == hero_) return nullptr;
        return w.airlement ? air_ : barrier_;
    };
    wh::turnWanderers(*this, scene_->reg_mobile, areaOf, TurnFrame::Restarted);
}

void LevelScreen::scrollWithMap(Actor& dog) {
    // Everything on the map moves with it; then the wanderers and the dog take their own steps.
    Scene& sc = *scene_;
    const Point shift = stage_.scroll();
    for (Actor* a : sc.reg_) {
        a->x += shift.x;
        a->y += shift.y;
    }
    for (Actor* a : sc.reg_mobile) {
        if (a == hero_) continue;
        a->x += a->xstp;
        a->y += a->ystp;
    }
    dog.x += dog.xstp;
    dog.y += dog.ystp;
}

void LevelScreen::touchContacts(const Actor& dog) {
    // Over the list as it stood when the step began; once the attempt has ended in this step
    // (won or lost) nothing more is touched.
    const DisplayObject* reach = dog.barrier();
    const std::vector<Actor*> dynamic = scene_->reg_dynamic;
    for (Actor* a : dynamic) {
        if (!SCREENSTATE && a->visible && a->busy == 0 && a != hero_) {
            const DisplayObject* area = a->barrier();
            if (area && reach && area->hitTestObject(*reach)) a->hit_hero();
        } else if (a->busy > 0) {
            --a->busy;
        }
    }
}

void LevelScreen::carrySheep(const Actor& dog) {
    // The carried sheep goes one step ahead of the dog.
    if (!Glued_) return;
    Glued_->x = std::trunc(dog.x + dog.xstp);
    Glued_->y = std::trunc(dog.y + dog.ystp);
}

void LevelScreen::raiseOverlays() {
    // Depth order, then the input surface, the pad and the displays on top.
    scene_->depthOrder();
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(stage_.square), static_cast<DisplayObject*>(dpad_),
          static_cast<DisplayObject*>(hud_)}) {
        setChildIndex(o, numChildren() - 1);
    }
}

void LevelScreen::readClock() {
    // The clock is read in this frame even when the frame's contacts have just ended the
    // attempt (it then stands stopped, holding the elapsed span); only the ticking and the
    // time-out wait for an attempt still in play. A clock that has run out shows 0, also when a
    // contact ended the attempt first.
    ticker_.read();
    if (ticker_.ticker_current <= 1000 && !ticker_._isTicking && !SCREENSTATE) {
        ticker_._isTicking = true;
        clock_->playhead = 1;
        startLoop(ticktock, ticktockloop);
    }
    if (ticker_.ticker_current <= 0 && !SCREENSTATE) {
        Hero_Die();
        Clock_Set(0);
    }
}

void LevelScreen::engineHeld() {
    scene_->buildAnimate(false);
    if (!_isCollecting) return;
    ticker_._isTicking = false;
    stopLoop(ticktock, ticktockloop);
    if (ticker_.countUpStep()) {
        Score_Set(ticker_.ticker_score);
    } else {
        _isCollecting = false;
        Clock_Set(ticker_.ticker_ceil - ticker_.ticker_score);
        showPausePanel();
    }
}

}  // namespace wh
