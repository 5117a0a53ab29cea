#pragma once
// The scene pipeline the home, level and trivia screens share: registries of placed actors, the
// frame cache, placement about the stage centre, and the per-frame steps (culling, depth order,
// the animation step, deferred removal). A screen owns one Scene and its options.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_host.h"
#include "scene/frame_cache.h"
#include "scene/scene_options.h"
#include "scene/symbol_library.h"

namespace wh {

class Container;
class Random;

// A queued removal of an actor from a registry.
struct GarbageEntry {
    Registry arr = Registry::Main;
    Actor* clp = nullptr;
};

class Scene {
  public:
    // `scales` is the device factor (the save record's `scales`).
    Scene(SceneOptions options, double scales, FrameDrawer drawer = rendererDrawer());

    SceneOptions options;
    double scales;
    std::vector<std::string> ext;

    // Set by the screen before Register: what its actors reach, their random source, and the
    // level's hero (kept out of `reg_mobile`).
    ActorHost* host = nullptr;
    Random* random = nullptr;
    const Actor* hero = nullptr;

    // Registries hold references; the screen owns its placed objects.
    std::vector<Actor*> reg_;
    std::vector<Actor*> reg_fixed;
    std::vector<Actor*> reg_dynamic;
    std::vector<Actor*> reg_mobile;
    std::vector<Actor*> reg_sheep;
    std::vector<Actor*> animate;
    std::vector<GarbageEntry> reg_garbage;

    std::vector<CacheJob> jobs;
    std::map<std::string, std::vector<Actor*>, std::less<>> recipients;
    std::vector<std::vector<std::shared_ptr<BitmapData>>> BMD;

    // --- set-up ---
    // Sorts the screen's direct children that are actors (a non-empty `prefix`) into the
    // registries this screen keeps and plans one job per existing set symbol.
    void Register(Container& screen, const SymbolLibrary& library);
    // After Register: draws every job's symbol once and gives each recipient its own hidden
    // frame bitmaps, stacked above its children, in its set named by the job's key.
    void Render(SymbolLibrary& library);
    // Draws the frames of one symbol at the device factor; the images are appended to `BMD`.
    // A symbol that does not exist, or has no child `clip`, gives no frames.
    FrameCache CacheElements(std::string_view name, SymbolLibrary& library);
    // Setup's generic part: every direct child of the screen, in child order, is placed about
    // (cx, cy), and each actor then runs `init`.
    void placeAndInit(Container& screen, int cx, int cy);
    // Takes the `Fixed` actors out of `reg_` (level and trivia set-up).
    void takeFixedOutOfMain();
    // Releases every frame image, list by list, and drops `BMD` (the screen's End).
    void releaseCache();

    // --- frame steps ---
    // Shows each `reg_` actor whose bounds (in its parent's coordinates, hidden content and
    // mirroring included) overlap `square`, and hides the others.
    void cull(const Rect& square);
    // Sorts `reg_` by y, ascending, then raises each visible actor of it to the top of its
    // parent in that order; hidden actors keep their place.
    void depthOrder();
    // `animate` becomes `reg_fixed`, followed by `reg_dynamic` when asked.
    void buildAnimate(bool withDynamic);
    // Steps the actors of `animate` that were listed when the step began.
    void animationStep();
    // Applies the queued removals in order (the first occurrence, where the registry holds the
    // actor), then empties the queue.
    void deferredRemoval();

    // What actors ask of the registries through their host.
    void appendMobile(Actor& actor) { reg_mobile.push_back(&actor); }
    void queueRemoval(Registry registry, Actor& actor) {
        reg_garbage.push_back({registry, &actor});
    }
    std::vector<Actor*>& registry(Registry r);

  private:
    FrameDrawer drawer_;
};

}  // namespace wh
