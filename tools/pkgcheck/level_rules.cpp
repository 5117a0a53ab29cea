// The content rules of level packages (manifest "screen": "LevelScreen"): the named instances
// the level screen finds and their classes, the collision shapes, frame counts, the sheep, the
// sounds, the map's size, and that the pen and every sheep can be reached inside the walls.

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "levels/level_instances.h"
#include "runtime/content/svg_document.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "scene/map_stage.h"
#include "screens/level/level_screen.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

namespace {

// Least frames of the animation sets the level plays, by symbol name. Digit strips (Nums_IDL,
// Numsmall_IDL) are checked with every actor's sets (actor_rules.cpp).
struct FrameRule {
    const char* symbol;
    int least;
};
const std::vector<FrameRule>& frameRules() {
    static const std::vector<FrameRule> all = {
        {"Hound_IDL", 6}, {"Hound_HRT", 2}, {"Hound_DIE", 1},  {"Heart_IDL", 2},
        {"Heart_WIN", 1}, {"Large_IDL", 2}, {"Medium_IDL", 2}, {"Dpad_IDL", 2},
        {"Life_IDL", 2},  {"Clock_IDL", 2}, {"Sheep_IDL", 1}};
    return all;
}

// The widest screen the game supports is 2.2 : 1; its height is the 320-unit stage.
constexpr double kLeastMapWidth = 320 * 2.2;
constexpr double kLeastMapHeight = 320;

std::string boundClass(const Library& library, const std::string& symbol) {
    const ClassBinding* b = library.binding(symbol);
    return b ? b->className : std::string();
}

int frameCount(const Library& library, const std::string& symbol) {
    auto set = library.createClip(symbol);
    if (!set) return -1;
    auto* frames = dynamic_cast<Clip*>(set->getChildByName("clip"));
    return frames ? frames->totalFrames() : -1;
}

// The level opens with the map centred on the stage and scrolls only once the dog moves, so
// the player must see the dog where it starts: inside the smallest screen, away from its edges,
// below the top row of the display and off the touch pad and the action button.
bool onFirstScreen(Point p) {
    if (p.x < 30 || p.x > 450 || p.y < 50 || p.y > 290) return false;
    const bool underPad = p.x < 130 && p.y > 200;
    const bool underAction = p.x > 400 && p.y > 240;
    return !underPad && !underAction;
}

// Walks the meadow on a grid of the dog's possible places (its origin outside the walls) from
// its start; reports the sheep and the pen it cannot reach.
void checkReach(const Package& package, Report& report, Container& stage,
                const std::vector<DisplayObject*>& sheep) {
    auto* barrier = dynamic_cast<Container*>(stage.getChildByName("barrier"));
    DisplayObject* hero = stage.getChildByName("hero");
    if (!barrier || !hero) return;
    const DisplayObject* borders = barrier->getChildByName("borders");
    const DisplayObject* goal = barrier->getChildByName("goal");
    if (!borders || !goal) return;
    const Rect area = barrier->getBounds(&stage);
    const std::string who = package.name() + ": ";
    // The walk's grid grows with the map: a map too large to draw is not walked.
    if (const std::string fault = mapTooLarge(area.width, area.height); !fault.empty()) {
        report.error(who + "barrier: " + fault +
                     "; the way to the sheep and the pen is not walked");
        return;
    }
    constexpr double kCell = 8;
    const int cols = std::max(1, static_cast<int>(area.width / kCell));
    const int rows = std::max(1, static_cast<int>(area.height / kCell));
    auto centre = [&](int c, int r) {
        return Point{area.x + (c + 0.5) * kCell, area.y + (r + 0.5) * kCell};
    };
    auto wall = [&](Point p) {
        const Point g = stage.localToGlobal(p);
        return borders->hitTestPoint(g.x, g.y, true);
    };
    auto cellOf = [&](Point p) {
        return std::pair{std::clamp(static_cast<int>((p.x - area.x) / kCell), 0, cols - 1),
                         std::clamp(static_cast<int>((p.y - area.y) / kCell), 0, rows - 1)};
    };
    const Point start{hero->x, hero->y};
    if (wall(start)) {
        report.error(who + "the hero starts inside the walls (barrier.borders)");
        return;
    }
    if (!onFirstScreen(start))
        report.error(who + "the hero starts at (" + std::to_string(static_cast<int>(start.x)) +
                     ", " + std::to_string(static_cast<int>(start.y)) +
                     "), off the first screen or under its display: it must start within x " +
                     "30..450, y 50..290 of the 480 x 320 stage, clear of the pad (bottom left) " +
                     "and the action button (bottom right)");
    std::vector<char> seen(static_cast<size_t>(cols * rows), 0);
    std::deque<std::pair<int, int>> queue;
    const auto [c0, r0] = cellOf(start);
    seen[static_cast<size_t>(r0 * cols + c0)] = 1;
    queue.emplace_back(c0, r0);
    while (!queue.empty()) {
        const auto [c, r] = queue.front();
        queue.pop_front();
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nc = c + dc, nr = r + dr;
            if (nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
            char& mark = seen[static_cast<size_t>(nr * cols + nc)];
            if (mark || wall(centre(nc, nr))) continue;
            mark = 1;
            queue.emplace_back(nc, nr);
        }
    }
    auto reachedNear = [&](Point p, double within) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (!seen[static_cast<size_t>(r * cols + c)]) continue;
                const Point q = centre(c, r);
                if (std::abs(q.x - p.x) <= within && std::abs(q.y - p.y) <= within) return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i < sheep.size(); ++i) {
        const Point p{sheep[i]->x, sheep[i]->y};
        if (wall(p)) {
            report.error(who + "sheep " + std::to_string(i + 1) + " stands inside the walls");
        } else if (!reachedNear(p, 10)) {
            report.error(who + "sheep " + std::to_string(i + 1) + " at (" +
                         std::to_string(static_cast<int>(p.x)) + ", " +
                         std::to_string(static_cast<int>(p.y)) +
                         ") cannot be reached inside the walls");
        }
    }
    bool penReached = false;
    for (int r = 0; r < rows && !penReached; ++r) {
        for (int c = 0; c < cols && !penReached; ++c) {
            if (!seen[static_cast<size_t>(r * cols + c)]) continue;
            const Point g = stage.localToGlobal(centre(c, r));
            penReached = goal->hitTestPoint(g.x, g.y, true);
        }
    }
    if (!penReached)
        report.error(who + "the pen (barrier.goal) cannot be reached inside the walls");
}

}  // namespace

void checkLevelPackage(const Package& package, Report& report) {
    if (package.screenClass() != "LevelScreen") return;
    const Library& library = package.library();
    const std::string who = package.name() + ": ";
    if (package.manifest().stage.empty() || !library.hasStage()) {
        report.error(who + "a level package needs a stage");
        return;
    }

    // Named instances and their classes, as the stage document places them: its direct
    // instances (through layers), bottom first.
    std::vector<SvgInstance> uses;
    for (const SvgInstance& u : library.stageDocument()->instances())
        if (u.direct) uses.push_back(u);
    std::map<std::string, std::vector<const SvgInstance*>> byName;
    for (const SvgInstance& u : uses) {
        if (!u.name.empty()) byName[u.name].push_back(&u);
    }
    for (const LevelInstance& named : levelInstances()) {
        const char* name = named.name;
        const char* cls = named.className;
        auto it = byName.find(name);
        if (it == byName.end()) {
            report.error(who + "the stage places no instance named \"" + name + "\"");
            continue;
        }
        if (it->second.size() > 1)
            report.error(who + "the stage places \"" + name + "\" more than once");
        const std::string bound = boundClass(library, it->second.front()->symbol);
        if (std::string(cls) != bound) {
            report.error(
                who + "\"" + name + "\" (symbol " + it->second.front()->symbol + ") must be " +
                (*cls ? std::string("bound to the class ") + cls : std::string("a plain clip")) +
                (bound.empty() ? std::string(", not a plain clip") : ", not bound to " + bound));
        }
    }

    // Frame counts of the sets the level plays (each placed actor's own sets are checked with
    // every package's actors, in actor_rules.cpp).
    for (const FrameRule& rule : frameRules()) {
        const int n = frameCount(library, rule.symbol);
        if (n < 0) {
            report.error(who + "no animation set symbol " + rule.symbol +
                         " with a framed child \"clip\"");
        } else if (n < rule.least) {
            report.error(who + rule.symbol + " has " + std::to_string(n) + " frame(s); at least " +
                         std::to_string(rule.least) + " needed");
        }
    }
    // The sounds every level plays.
    for (const char* s :
         {"ButtonHit", "Blip", "SheepBlah", "MagicChime", "Explode", "TickTock", "FootSteps"}) {
        if (!library.createSound(s)) report.error(who + "the library has no sound " + s);
    }

    // The stage as made: the hazards' sounds, the collision shapes, the map's size, the sheep
    // and the reach.
    std::vector<ContentError> faults;
    std::unique_ptr<Container> stage = library.createStage(faults);
    if (!stage) return;  // the stage rule reports why
    // The sounds the placed hazards strike with are created by the level: its library must
    // hold them.
    for (const std::string& s : LevelScreen::hazardSoundsFor(*stage, {})) {
        if (!library.createSound(s))
            report.error(who + "the library has no sound " + s + ", which a placed hazard plays");
    }
    auto* barrier = dynamic_cast<Container*>(stage->getChildByName("barrier"));
    if (barrier) {
        for (const char* part : barrierShapes()) {
            if (!dynamic_cast<Shape*>(barrier->getChildByName(part)))
                report.error(who + "barrier has no filled shape named \"" + part + "\"");
        }
        const Rect b = barrier->getBounds(barrier);
        if (std::abs(b.x) > 0.5 || std::abs(b.y) > 0.5)
            report.error(who + "barrier's top-left corner must lie at its origin");
        if (b.width < kLeastMapWidth || b.height < kLeastMapHeight)
            report.error(who + "the map is " + std::to_string(static_cast<int>(b.width)) + " x " +
                         std::to_string(static_cast<int>(b.height)) +
                         "; the widest screens need at least 704 x 320");
        if (DisplayObject* art = stage->getChildByName("map_map")) {
            const Rect m = art->getBounds(art);
            if (std::abs(m.width - b.width) > 1 || std::abs(m.height - b.height) > 1 ||
                std::abs(m.x) > 0.5 || std::abs(m.y) > 0.5)
                report.error(who +
                             "map_map and barrier must cover the same area from their origin");
            checkMapAtLargestScreen(who, m.width, m.height, report);
        }
    }
    std::vector<DisplayObject*> sheep;
    if (stage->numChildren() != static_cast<int>(uses.size())) {
        report.warning(who + "the stage holds objects other than instances; sheep not checked");
        return;
    }
    for (int i = 0; i < stage->numChildren(); ++i) {
        DisplayObject* child = stage->childAt(i);
        if (i < static_cast<int>(uses.size()) &&
            boundClass(library, uses[static_cast<size_t>(i)].symbol).starts_with("Sheep"))
            sheep.push_back(child);
    }
    if (sheep.empty()) report.error(who + "a level needs at least one sheep");
    if (barrier) checkReach(package, report, *stage, sheep);
}

}  // namespace wh::pkgcheck
