// The level's frame: scrolling under the dog, walls, wanderers, contacts, the carried sheep and
// the clock while the dog is steered; the count-up of the time left into the score while held.

#include <algorithm>
#include <cmath>

#include "game/save_record.h"
#include "runtime/device/device.h"
#include "scene/map_scroll.h"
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
    const double cx = mydat->centerX;
    const double cy = mydat->centerY;
    Actor& dog = *hero_;

    // 1-3. The map's step, the centre rule and the dog's step.
    xmap = -KEY.xstp;
    ymap = -KEY.ystp;
    if ((KEY.xstp > 0 && dog.x < cx) || (KEY.xstp < 0 && dog.x > cx)) xmap = 0;
    if ((KEY.ystp > 0 && dog.y < cy) || (KEY.ystp < 0 && dog.y > cy)) ymap = 0;
    dog.xstp = KEY.xstp;
    dog.ystp = KEY.ystp;

    // 4. Walls, each axis on its own from the dog's origin before the move.
    if (inShape(borders_, dog.x + KEY.xstp, dog.y)) {
        dog.xstp = 0;
        xmap = 0;
    }
    if (inShape(borders_, dog.x, dog.y + KEY.ystp)) {
        dog.ystp = 0;
        ymap = 0;
    }

    // 5. Wanderers turn at their limits.
    const size_t mobiles = sc.reg_mobile.size();
    for (size_t i = 0; i < mobiles && i < sc.reg_mobile.size(); ++i) {
        Actor& w = *sc.reg_mobile[i];
        if (&w == hero_) continue;
        const DisplayObject* area = w.airlement ? air_ : barrier_;
        if (!inShape(area, w.x, w.y)) continue;
        w.xstp = 0;
        w.ystp = 0;
        w.current = 1;
        if (w.direct.empty()) continue;
        const DirectionStep step =
            w.direct[static_cast<size_t>(w.pick(static_cast<int>(w.direct.size())))];
        if (!inShape(area, w.x + step.x, w.y + step.y)) {
            w.xstp = step.x;
            w.ystp = step.y;
            if (step.q != w.qstp) w.mirror();
            w.qstp = step.q;
        }
    }

    // 6, 7. Clamp at the map's bounds and move the map.
    scrollMap(*map, xmap, ymap,
              {.xmin = map_xmin, .xmax = map_xmax, .ymin = map_ymin, .ymax = map_ymax});

    // 8-11. The barrier follows the map; everything on the map moves with it; then the own steps.
    zmap = {barrier_->x, barrier_->y};
    barrier_->x = map->x;
    barrier_->y = map->y;
    const double dx = barrier_->x - zmap.x;
    const double dy = barrier_->y - zmap.y;
    for (Actor* a : sc.reg_) {
        a->x += dx;
        a->y += dy;
    }
    for (Actor* a : sc.reg_mobile) {
        if (a == hero_) continue;
        a->x += a->xstp;
        a->y += a->ystp;
    }
    dog.x += dog.xstp;
    dog.y += dog.ystp;

    // 12. Culling against the device screen.
    sc.cull(Rect{square->x, square->y, static_cast<double>(mydat->screenW),
                 static_cast<double>(mydat->screenH)});

    // 13. Contacts with the dog, over the list as it stood when the step began; once the attempt
    // has ended in this step (won or lost) nothing more is touched.
    const DisplayObject* reach = dog.barrier();
    const std::vector<Actor*> dynamic = sc.reg_dynamic;
    for (Actor* a : dynamic) {
        if (!SCREENSTATE && a->visible && a->busy == 0 && a != hero_) {
            const DisplayObject* area = a->barrier();
            if (area && reach && area->hitTestObject(*reach)) a->hit_hero();
        } else if (a->busy > 0) {
            --a->busy;
        }
    }

    // 14. The carried sheep, one step ahead of the dog.
    if (Glued_) {
        Glued_->x = std::trunc(dog.x + dog.xstp);
        Glued_->y = std::trunc(dog.y + dog.ystp);
    }

    // 15. Depth order, then the input surface, the pad and the displays on top.
    sc.depthOrder();
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(square), static_cast<DisplayObject*>(dpad_),
          static_cast<DisplayObject*>(hud_)}) {
        setChildIndex(o, numChildren() - 1);
    }

    // 16. A standing dog shows one still frame of its walk.
    if (dog.zstp == &dog.IDL && dog.xstp == 0 && dog.ystp == 0) dog.current = 5;

    // 17.
    sc.buildAnimate(true);

    // 18-20. The clock. It is read in this frame even when the frame's contacts have just
    // ended the attempt (the clock then stands stopped, holding the elapsed span); only the
    // ticking and the time-out wait for an attempt still in play. A clock that has run out
    // shows 0, also when a contact ended the attempt first.
    const int64_t elapsed = (clockRunning_ ? now() - timer : timer) / 10;
    ticker_current = ticker_ceil - static_cast<int>(elapsed);
    Clock_Set(std::max(0, ticker_current));
    if (ticker_current <= 1000 && !_isTicking && !SCREENSTATE) {
        _isTicking = true;
        clock_->playhead = 1;
        startLoop(ticktock, ticktockloop);
    }
    if (ticker_current <= 0 && !SCREENSTATE) {
        Hero_Die();
        Clock_Set(0);
    }
}

void LevelScreen::engineHeld() {
    scene_->buildAnimate(false);
    if (!_isCollecting) return;
    _isTicking = false;
    stopLoop(ticktock, ticktockloop);
    if (ticker_time > 0) {
        const int amount = ticker_time >= 1000  ? 1000
                           : ticker_time >= 100 ? 100
                           : ticker_time >= 10  ? 10
                                                : 1;
        ticker_time -= amount;
        ticker_score += amount;
        Clock_Set(ticker_time);
        Score_Set(ticker_score);
    } else {
        _isCollecting = false;
        Clock_Set(ticker_ceil - ticker_score);
        hud_pause->visible = true;
        for (Actor* b : {btn_play_, btn_replay_, btn_home_}) b->playhead = 1;
    }
}

}  // namespace wh
