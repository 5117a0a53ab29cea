#pragma once
// The scene pipeline of the legacy screens: the registries of their placed actors, the frame
// cache of their direction lists, culling, depth order and the animation step. Each screen keeps
// one, over its own actor template (ProtoActor or MenuActor).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/legacy_placement.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/container.h"
#include "scene/frame_cache.h"
#include "scene/symbol_library.h"

namespace wh {

// Where the map's top-left corner may go while it scrolls.
struct ScrollBounds {
    int xmin = 0;
    int xmax = 0;
    int ymin = 0;
    int ymax = 0;
};

// How the frame cache scales a set symbol's child `clip`: the prototype level scales its size
// only (its place inside the symbol stays as drawn), the menu its place and size.
enum class ClipScaling { SizeOnly, PlaceAndSize };

template <class ActorT>
class LegacyScene {
  public:
    LegacyScene(std::vector<std::string> setKeys, ClipScaling scaling, FrameDrawer drawer);

    std::vector<std::string> ext;  // the set keys, in render order
    // Registries hold references; the screen owns its placed objects.
    std::vector<ActorT*> reg_;         // every actor: scrolled, culled, depth-sorted
    std::vector<ActorT*> reg_dynamic;  // actors with a `barrier` of their own: animated
    std::vector<ActorT*> reg_mobile;   // actors with a speed above 0
    std::vector<CacheJob> jobs;
    std::map<std::string, std::vector<ActorT*>, std::less<>> recipients;
    std::vector<std::vector<std::shared_ptr<BitmapData>>> BMD;

    // Each direct child of the screen with a non-empty `prefix`, in display order, joins the
    // registries; for each set key a symbol named prefix + key that the library holds becomes one
    // job the first time it is met, and every actor of that name is among its recipients.
    void Register(Container& screen, const SymbolLibrary& library);
    // Draws every job's symbol once at `scales` and gives each recipient one hidden frame bitmap
    // per frame in the list its key names on that actor. Where keys of a shared list both have
    // symbols, the later job's frames replace the earlier one's at equal indices.
    void Render(SymbolLibrary& library, double scales);
    // The frames of one symbol at `scales`, appended to `BMD` (none when the symbol does not
    // exist or has no child `clip`).
    FrameCache CacheElements(std::string_view name, SymbolLibrary& library, double scales);

    // Setup's first step: every direct child of the screen, in child order, is placed at the
    // factor about (cx, cy) as `rounding` and `barrierPlaceScaled` say, and each actor runs init.
    void placeAndInit(Container& screen, double factor, int cx, int cy, SpeedRounding rounding,
                      bool barrierPlaceScaled);

    // The map moves by (xmap, ymap) within `bounds`: on an axis where it would reach or pass a
    // bound it is put on that bound and its step there becomes 0.
    static void moveWithin(DisplayObject& map, int& xmap, int& ymap, const ScrollBounds& bounds);
    // The walls take the map's place, and every actor of `reg_` and each of `others` moves as
    // they did. Returns the walls' place before (`zmap`).
    Point followMap(const DisplayObject& map, DisplayObject& walls,
                    std::initializer_list<DisplayObject*> others = {});
    // Every actor of `reg_mobile` moves by its own step.
    void moveWanderers();

    // Shows each actor of `reg_` whose bounds (in the screen's coordinates) overlap `square` and
    // hides the others.
    void cull(const Rect& square);
    // Sorts `reg_` by y, ascending, and raises each shown actor to the top of its parent in that
    // order.
    void depthOrder();
    // The animation step over `actors` as they are when it begins.
    static void animationStep(std::vector<ActorT*> actors);
    // Disposes every cached frame, list by list, and drops `BMD`.
    void releaseCache();
    // Forgets every registry entry (the actors are the screen's).
    void clearRegistries();

  private:
    ClipScaling scaling_;
    FrameDrawer drawer_;
};

// Removes the first `actor` entry of `list`, if there is one.
template <class T>
void eraseFirst(std::vector<T*>& list, const T* actor) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == actor) {
            list.erase(it);
            return;
        }
    }
}

}  // namespace wh
