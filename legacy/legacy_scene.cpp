/*
 * Carries the placed actors of a legacy screen from registration to release. Register collects the
 * actors and the drawing jobs, Render turns those jobs into frame bitmaps on the actors, and
 * placeAndInit puts everything in its scaled place. While the screen plays, the other methods
 * scroll, move, cull, sort and animate by way of the registries. cull belongs before depthOrder,
 * which raises only the actors left visible.
 */
#include "legacy/legacy_scene.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "legacy/menu_actor.h"
#include "legacy/proto_actor.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/clip.h"
#include "scene/set_plan.h"

namespace wh {

template <class ActorT>
LegacyScene<ActorT>::LegacyScene(std::vector<std::string> setKeys, ClipScaling scaling,
                                 FrameDrawer drawer)
    : ext(std::move(setKeys)), scaling_(scaling), drawer_(std::move(drawer)) {
    if (!drawer_) drawer_ = rendererDrawer();
}

template <class ActorT>
void LegacyScene<ActorT>::Register(Container& screen, const SymbolLibrary& library) {
    // Shared by all actors of this pass, so that several with one prefix do not plan the same
    // symbol again.
    std::set<std::string, std::less<>> planned;
    for (int i = 0; i < screen.numChildren(); ++i) {
        auto* actor = dynamic_cast<ActorT*>(screen.childAt(i));
        // An actor without a prefix stays out of the registries, though placeAndInit still places
        // it.
        if (!actor || actor->prefix.empty()) continue;
        reg_.push_back(actor);
        if (actor->barrier()) reg_dynamic.push_back(actor);
        if (actor->mob > 0) reg_mobile.push_back(actor);
        planSets(actor, actor->prefix, ext, library, planned, jobs, recipients);
    }
}

template <class ActorT>
FrameCache LegacyScene<ActorT>::CacheElements(std::string_view name, SymbolLibrary& library,
                                              double scales) {
    FrameCache cache;
    // The instance lives only for this call; what remains of it is the drawn frames.
    std::unique_ptr<Clip> instance = library.createClip(name);
    auto* frames = instance ? dynamic_cast<Clip*>(instance->getChildByName("clip")) : nullptr;
    if (frames) {
        if (scaling_ == ClipScaling::PlaceAndSize) {
            frames->x *= scales;
            frames->y *= scales;
        }
        frames->scaleX *= scales;
        frames->scaleY *= scales;
        cache = drawFrames(*instance, *frames, drawer_, false);
    }
    // Pushed even when nothing was drawn, so each call adds one entry to BMD.
    BMD.push_back(cache.bitmapdata);
    return cache;
}

template <class ActorT>
void LegacyScene<ActorT>::Render(SymbolLibrary& library, double scales) {
    for (const CacheJob& job : jobs) {
        const FrameCache cache = CacheElements(job.clip, library, scales);
        auto it = recipients.find(job.clip);
        if (it == recipients.end()) continue;
        for (ActorT* actor : it->second) {
            FrameList* list = actor->list(job.ext);
            if (!list) continue;
            // If an earlier job left four frames and this one has six, the first four are replaced
            // and two are appended. If this one has only two, the earlier frames at 2 and 3 stay.
            for (size_t k = 0; k < cache.bitmapdata.size(); ++k) {
                Bitmap* added = actor->addChild(frameView(cache, k));
                if (k < list->size()) {
                    actor->removeChild((*list)[k]);  // the earlier job's frame is replaced
                    (*list)[k] = added;
                } else {
                    list->push_back(added);
                }
            }
        }
    }
}

template <class ActorT>
void LegacyScene<ActorT>::placeAndInit(Container& screen, double factor, int cx, int cy,
                                       SpeedRounding rounding, bool barrierPlaceScaled) {
    for (int i = 0; i < screen.numChildren(); ++i) {
        DisplayObject* child = screen.childAt(i);
        // Placing comes first, so init sees the scaled place and speed and the hidden barrier.
        placeAtFactor(*child, factor, cx, cy, rounding, barrierPlaceScaled);
        if (auto* actor = dynamic_cast<ActorT*>(child); actor && !actor->prefix.empty())
            actor->init();
    }
}

template <class ActorT>
void LegacyScene<ActorT>::moveWithin(DisplayObject& map, int& xmap, int& ymap,
                                     const ScrollBounds& bounds) {
    // With at -90, step -20 and low -100 the sum passes the bound, so at becomes -100 and step 0.
    // The step is the caller's own variable, so the caller can tell that the map has stopped.
    auto axis = [](double& at, int& step, int low, int high) {
        if (at + step <= low) {
            at = low;
            step = 0;
        } else if (at + step >= high) {
            at = high;
            step = 0;
        }
        at += step;
    };
    axis(map.x, xmap, bounds.xmin, bounds.xmax);
    axis(map.y, ymap, bounds.ymin, bounds.ymax);
}

// The shift is measured from the walls' own movement, so actors keep their distance to the walls.
// The walls must not be among others, or they would move twice.
template <class ActorT>
Point LegacyScene<ActorT>::followMap(const DisplayObject& map, DisplayObject& walls,
                                     std::initializer_list<DisplayObject*> others) {
    const Point before{walls.x, walls.y};
    walls.x = map.x;
    walls.y = map.y;
    const double dx = walls.x - before.x;
    const double dy = walls.y - before.y;
    auto move = [dx, dy](DisplayObject& o) {
        o.x += dx;
        o.y += dy;
    };
    for (ActorT* a : reg_) move(*a);
    for (DisplayObject* o : others) move(*o);
    return before;
}

template <class ActorT>
void LegacyScene<ActorT>::moveWanderers() {
    // This step comes on top of any shift followMap gives the same actors.
    for (ActorT* a : reg_mobile) {
        a->x += a->xstp;
        a->y += a->ystp;
    }
}

template <class ActorT>
void LegacyScene<ActorT>::cull(const Rect& square) {
    const size_t n = reg_.size();
    for (size_t i = 0; i < n; ++i) {
        ActorT* a = reg_[i];
        const bool shown = a->getBounds(a->parent()).intersects(square);
        // Written only when it changes, so actors that stay in or out of view are not touched.
        if (a->visible != shown) a->visible = shown;
    }
}

template <class ActorT>
void LegacyScene<ActorT>::depthOrder() {
    // A stable sort keeps actors of equal y in their previous order, so they do not swap front and
    // back between frames.
    std::stable_sort(reg_.begin(), reg_.end(),
                     [](const ActorT* p, const ActorT* q) { return p->y < q->y; });
    for (ActorT* a : reg_) {
        if (!a->visible) continue;
        // Raising in ascending y leaves the actor with the largest y on top: of 50 and 80, the one
        // at 80 covers the other. Shown actors also end above any sibling outside the registry.
        if (Container* parent = a->parent()) parent->setChildIndex(a, parent->numChildren() - 1);
    }
}

// The list is a copy, so a step may erase entries from a registry during the loop. It must not
// destroy an actor whose turn is still to come.
template <class ActorT>
void LegacyScene<ActorT>::animationStep(std::vector<ActorT*> actors) {
    for (ActorT* a : actors) a->animationStep();
}

template <class ActorT>
void LegacyScene<ActorT>::releaseCache() {
    // Images are disposed explicitly because others may share them; bitmaps showing them must not
    // be drawn afterwards.
    for (auto& list : BMD) {
        for (auto& image : list)
            if (image) image->dispose();
        list.clear();
    }
    BMD.clear();
}

template <class ActorT>
void LegacyScene<ActorT>::clearRegistries() {
    reg_.clear();
    reg_dynamic.clear();
    reg_mobile.clear();
    recipients.clear();
}

// The method bodies are in this source file, so a further actor type needs its own line here to
// link.
template class LegacyScene<ProtoActor>;
template class LegacyScene<MenuActor>;

}  // namespace wh
