/*
 * Turns a screen's children into a working scene. Register sorts the actors into registries and
 * plans the cache jobs, Render draws each job and hands its frames to the recipients, and
 * placeAndInit scales positions and starts the actors. Render depends on the jobs and recipients
 * that Register fills. The drawn images stay listed in BMD until releaseCache disposes of them.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "scene/placement.h"
#include "scene/scene.h"
#include "scene/set_plan.h"

namespace wh {

namespace {

// Bounds computed through scaled transforms land a hair off whole units; they count as whole.
constexpr double kEdgeTolerance = 1e-9;

}  // namespace

// With x = 2.9999999999 the origin becomes 3 rather than 2, and a width of 10.0000000001 becomes
// 10 rather than 11.
Rect frameRectangle(const Rect& b) {
    return Rect{std::floor(b.x + kEdgeTolerance), std::floor(b.y + kEdgeTolerance),
                std::ceil(b.width - kEdgeTolerance), std::ceil(b.height - kEdgeTolerance)};
}

// `ext` copies `options.ext` because `opts` has been moved from by then; this needs `options`
// declared before `ext`.
Scene::Scene(SceneOptions opts, double factor, FrameDrawer drawer)
    : options(std::move(opts)), scales(factor), ext(options.ext), drawer_(std::move(drawer)) {}

std::vector<Actor*>& Scene::registry(Registry r) {
    switch (r) {
        case Registry::Dynamic:
            return reg_dynamic;
        case Registry::Mobile:
            return reg_mobile;
        case Registry::Main:
            break;
    }
    return reg_;
}

void Scene::Register(Container& screen, const SymbolLibrary& library) {
    std::set<std::string, std::less<>> planned;
    for (int i = 0; i < screen.numChildren(); ++i) {
        auto* actor = dynamic_cast<Actor*>(screen.childAt(i));
        if (!actor || actor->prefix.empty()) continue;
        actor->create();
        actor->attach(host, random);
        reg_.push_back(actor);
        if (options.keepDynamic && actor->barrier()) reg_dynamic.push_back(actor);
        if (actor->Fixed) reg_fixed.push_back(actor);
        if (options.keepMobile && actor->mob > 0 &&
            !(options.mobileExcludesHero && actor == hero)) {
            reg_mobile.push_back(actor);
        }
        if (options.keepSheep && actor->prefix.starts_with("Sheep")) reg_sheep.push_back(actor);
        // `planned` lives for the whole loop, so a second actor with the same prefix adds no job
        // and only joins the recipients.
        planSets(actor, actor->prefix, ext, library, planned, jobs, recipients);
    }
}

FrameCache Scene::CacheElements(std::string_view name, SymbolLibrary& library) {
    FrameCache cache;
    std::unique_ptr<Clip> instance = library.createClip(name);
    auto* frames = instance ? dynamic_cast<Clip*>(instance->getChildByName("clip")) : nullptr;
    if (frames) {
        scaleAroundPoint(*frames, scales);
        cache = drawFrames(*instance, *frames, drawer_, options.smoothing);
    }
    // A missing symbol or child leaves an empty cache, which is still listed here.
    BMD.push_back(cache.bitmapdata);
    return cache;
}

void Scene::Render(SymbolLibrary& library) {
    for (const CacheJob& job : jobs) {
        const FrameCache cache = CacheElements(job.clip, library);
        auto it = recipients.find(job.clip);
        if (it == recipients.end()) continue;
        for (Actor* actor : it->second) {
            FrameSet* set = actor->set(job.ext);
            if (!set) continue;
            // Each recipient gets its own child per frame: 3 actors and 8 frames make 24 children
            // from one drawing.
            for (size_t i = 0; i < cache.bitmapdata.size(); ++i)
                set->push_back(actor->addChild(frameView(cache, i)));
        }
    }
}

void Scene::placeAndInit(Container& screen, int cx, int cy) {
    for (int i = 0; i < screen.numChildren(); ++i) {
        DisplayObject* child = screen.childAt(i);
        placeAroundPoint(*child, cx, cy, scales);
        auto* actor = dynamic_cast<Actor*>(child);
        if (actor && !actor->prefix.empty()) actor->init();
    }
}

void Scene::takeFixedOutOfMain() {
    // They remain in `reg_fixed`, so buildAnimate still includes them, while cull and depthOrder
    // pass them by.
    std::erase_if(reg_, [](const Actor* a) { return a->Fixed; });
}

void Scene::releaseCache() {
    for (auto& list : BMD) {
        for (auto& image : list) {
            if (image) image->dispose();
        }
        list.clear();
    }
    BMD.clear();
}

}  // namespace wh
