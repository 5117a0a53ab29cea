#include "screens/home/home_content.h"

#include <cmath>
#include <map>
#include <set>

#include "game/save_record.h"
#include "runtime/content/library.h"
#include "screens/home/home_screen.h"

namespace wh {

namespace {

// Frames of a set symbol: those of its child `clip`; -1 when the symbol or the child is missing.
int setFrames(const Library& library, const std::string& name) {
    auto instance = library.createClip(name);
    if (!instance) return -1;
    auto* clip = dynamic_cast<Clip*>(instance->getChildByName("clip"));
    return clip ? clip->totalFrames() : -1;
}

// The class prefix each named actor must have.
const std::map<std::string, std::string>& expectedPrefixes() {
    static const std::map<std::string, std::string> all = [] {
        std::map<std::string, std::string> m = {
            {"BTN_play", "Large_"},  {"BTN_info", "Small_"},    {"BTN_home", "Medium_"},
            {"BTN_load", "Large_"},  {"BTN_plus", "Small_"},    {"BTN_minus", "Small_"},
            {"BTN_back_1", "Back_"}, {"BTN_book", "Book_"},     {"BTN_return", "Back_"},
            {"BTN_score", "Score_"}, {"BTN_invite", "Invite_"}, {"BTN_logo", "Logo_"},
            {"BTN_reset", "Reset_"}, {"BTN_back_3", "Back_"},   {"numA", "Nums_"},
            {"numB", "Nums_"},       {"speaker", "Speaker_"},
        };
        for (int i = 0; i < 6; ++i) m["total" + std::to_string(i)] = "Nums_";
        for (int i = 0; i < 4; ++i) {
            m["clock" + std::to_string(i)] = "Numsmall_";
            m["score" + std::to_string(i)] = "Numsmall_";
        }
        return m;
    }();
    return all;
}

}  // namespace

namespace {

using Faults = std::vector<std::string>;

// The named objects and the kinds of the named actors.
void checkNamed(const HomeScreen& screen, Faults& faults) {
    for (const std::string& name : screen.missing()) {
        faults.push_back("the stage has no \"" + name + "\" of the expected kind");
    }
    for (const auto& [name, prefix] : expectedPrefixes()) {
        auto* actor = dynamic_cast<Actor*>(screen.getChildByName(name));
        if (actor && actor->prefix != prefix) {
            faults.push_back("\"" + name + "\" is a " + actor->prefix + ", not a " + prefix);
        }
    }
    if (const Actor* speaker = screen.view().speaker; speaker && !speaker->barrier()) {
        faults.push_back("the speaker has no hit area \"barrier\"");
    }
}

// Every placed actor's idle set: digit strips need 11 frames, buttons 2 to play there and back,
// everything else 1.
void checkIdleSets(const Library& library, const HomeScreen& screen, Faults& faults) {
    std::set<std::string> checked;
    for (int i = 0; i < screen.numChildren(); ++i) {
        auto* actor = dynamic_cast<const Actor*>(screen.childAt(i));
        if (!actor || actor->prefix.empty() || !checked.insert(actor->prefix).second) continue;
        const std::string set = actor->prefix + "IDL";
        const int frames = setFrames(library, set);
        int needed = 1;
        if (actor->prefix == "Nums_" || actor->prefix == "Numsmall_") {
            needed = 11;
        } else if (actor->form().player == PlayMode::pR || actor->mob > 0) {
            needed = 2;
        }
        if (frames < 0) {
            faults.push_back("no set symbol \"" + set + "\" with a child \"clip\"");
        } else if (frames < needed) {
            faults.push_back("\"" + set + "\" has " + std::to_string(frames) + " frame(s), " +
                             std::to_string(needed) + " needed");
        }
    }
}

// Wanderers must start off the barrier's shape, or they may never get free.
void checkWanderersStartFree(const HomeScreen& screen, const DisplayObject& barrier,
                             Faults& faults) {
    for (int i = 0; i < screen.numChildren(); ++i) {
        auto* actor = dynamic_cast<const Actor*>(screen.childAt(i));
        if (!actor || actor->mob <= 0) continue;
        const Point p = screen.localToGlobal({actor->x, actor->y});
        if (barrier.hitTestPoint(p.x, p.y, true)) {
            faults.push_back("a " + actor->prefix + " starts on the barrier at (" +
                             std::to_string(static_cast<int>(actor->x)) + ", " +
                             std::to_string(static_cast<int>(actor->y)) + ")");
        }
    }
}

// The map art and the barrier: the same size, each from its own origin, covering the widest
// screen on every page, with the wanderers off the barrier and the web panel on the map.
void checkMap(const HomeScreen& screen, Faults& faults) {
    const HomeView v = screen.view();
    if (!v.map_map || !v.barrier) return;
    const Rect art = v.map_map->getBounds(v.map_map);
    const Rect hit = v.barrier->getBounds(v.barrier);
    if (std::abs(hit.x) > 0.5 || std::abs(hit.y) > 0.5) {
        faults.push_back("the barrier does not begin at its origin");
    }
    // The art is drawn from its origin into a bitmap of the barrier's size; what lies outside
    // that rectangle is cut off.
    if (art.x < -0.5 || art.y < -0.5 || art.x + art.width > hit.width + 0.5 ||
        art.y + art.height > hit.height + 0.5) {
        faults.push_back("the map art (" + std::to_string(art.x) + ", " + std::to_string(art.y) +
                         ", " + std::to_string(art.width) + " x " + std::to_string(art.height) +
                         ") reaches outside the barrier's (" + std::to_string(hit.width) + " x " +
                         std::to_string(hit.height) + ")");
    }
    if (hit.width < kWidestAspect * kStageHeight || hit.height < kStageHeight) {
        faults.push_back("the map (" + std::to_string(static_cast<int>(hit.width)) + " x " +
                         std::to_string(static_cast<int>(hit.height)) +
                         ") is smaller than the widest screen (704 x 320)");
    }
    checkWanderersStartFree(screen, *v.barrier, faults);
    // The web panel (340 x 240 from the book marker) lies on the map.
    if (v.marker_book) {
        const Rect mapRect{v.barrier->x, v.barrier->y, hit.width, hit.height};
        const double bx = v.marker_book->x, by = v.marker_book->y;
        if (bx < mapRect.x || by < mapRect.y || bx + 340 > mapRect.x + mapRect.width ||
            by + 240 > mapRect.y + mapRect.height) {
            faults.push_back("the web panel at marker_book does not lie on the map");
        }
    }
}

}  // namespace

std::vector<std::string> checkHomeContent(const Library& library) {
    Faults faults;
    if (!library.hasStage()) return {"the package has no stage"};
    if (!library.bitmap("Sky")) faults.push_back("no bitmap \"Sky\"");
    if (!library.createSound("ButtonHit")) faults.push_back("no sound \"ButtonHit\"");
    HomeScreen screen(library, nullptr);
    checkNamed(screen, faults);
    checkIdleSets(library, screen, faults);
    checkMap(screen, faults);
    return faults;
}

}  // namespace wh
