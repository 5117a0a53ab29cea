/*
 * Runs the passes of one frame over the scene's actors: visibility, draw order, the animation list
 * and queued removals. Cull comes before depthOrder, which raises only the actors it marked
 * visible.
 */
#include <algorithm>

#include "runtime/display/container.h"
#include "scene/animation_step.h"
#include "scene/scene.h"

namespace wh {

void Scene::cull(const Rect& square) {
    const size_t n = reg_.size();
    for (size_t i = 0; i < n; ++i) {
        Actor* a = reg_[i];
        a->visible = a->getBounds(a->parent()).intersects(square);
    }
}

void Scene::depthOrder() {
    std::stable_sort(reg_.begin(), reg_.end(),
                     [](const Actor* p, const Actor* q) { return p->y < q->y; });
    for (Actor* a : reg_) {
        if (!a->visible) continue;
        // Raising each one in ascending y leaves the largest y in front.
        if (Container* parent = a->parent()) parent->setChildIndex(a, parent->numChildren() - 1);
    }
}

void Scene::buildAnimate(bool withDynamic) {
    animate = reg_fixed;
    if (withDynamic) animate.insert(animate.end(), reg_dynamic.begin(), reg_dynamic.end());
}

void Scene::animationStep() {
    const size_t n = animate.size();
    // The count is fixed first, so entries a step appends are not stepped in this pass; the second
    // test covers a list that shrinks.
    for (size_t i = 0; i < n && i < animate.size(); ++i) stepAnimation(*animate[i]);
}

void Scene::deferredRemoval() {
    const size_t n = reg_garbage.size();
    for (size_t i = 0; i < n; ++i) {
        const GarbageEntry entry = reg_garbage[i];
        std::vector<Actor*>& list = registry(entry.arr);
        auto it = std::find(list.begin(), list.end(), entry.clp);
        if (it != list.end()) list.erase(it);
    }
    reg_garbage.erase(reg_garbage.begin(), reg_garbage.begin() + static_cast<long>(n));
}

}  // namespace wh
