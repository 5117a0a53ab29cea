// The display rule of level packages: nothing the player must find (a sheep, a hazard, the
// spare heart) starts under the in-play display on the level's first screen, on the screens the
// game is judged on. Each level is set up by the game's own level screen on each of those
// screens, so the display stands where the game pins it and the objects where it places them.

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/hazard.h"
#include "game/save_record.h"
#include "runtime/device/clock.h"
#include "runtime/input/input.h"
#include "scene/placement.h"
#include "screens/home/home_content.h"
#include "screens/level/level_registration.h"
#include "screens/level/level_screen.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

namespace {

struct JudgedScreen {
    int width;
    int height;
    const char* name;
};

// The design screen, the tallest screen the game is played on (4:3 tablets), 16:9 phones and
// desktops, and the widest (2.2:1). The display is pinned to the screen's left and right edges,
// so between the tallest and the widest its panels slide across the first screen; the steps
// between these four are shorter than a panel and an object together.
const std::vector<JudgedScreen>& judgedScreens() {
    static const std::vector<JudgedScreen> all = {
        {480, 320, "480 × 320"},
        {427, 320, "4:3 (427 × 320)"},
        {1280, 720, "16:9 (1280 × 720)"},
        {static_cast<int>(std::ceil(kWidestAspect * 320)), 320, "2.2:1 (704 × 320)"}};
    return all;
}

// The display's panels and the named pieces each is made of. The steering pad has no piece of
// its own while the dog stands: its place is where the stage puts `dpad`, pinned to the screen's
// left edge with the heart.
struct Panel {
    const char* name;
    std::vector<const char*> pieces;
};
const std::vector<Panel>& panels() {
    static const std::vector<Panel> all = {
        {"heart", {"life", "health"}},
        {"clock", {"clock", "clock0", "clock1", "clock2", "clock3"}},
        {"gear", {"btn_gear", "ico_gear"}},
        {"action button", {"btn_action", "ico_action"}},
        {"steering pad", {"dpad"}}};
    return all;
}

// What a placed actor is called in a finding, by its class's prefix.
const char* kindOf(const Actor& a) {
    static const std::map<std::string, const char*> kinds = {
        {"Wolf_", "wolf"},        {"Cloud_", "storm cloud"}, {"Spikey_", "spiky creature"},
        {"Mine_", "mine"},        {"Trap_", "trap"},         {"Bomb_", "bomb"},
        {"Heart_", "spare heart"}};
    if (a.prefix.starts_with("Sheep")) return "sheep";
    auto it = kinds.find(a.prefix);
    return it == kinds.end() ? "hazard" : it->second;
}

// Every frame of the idle set, as `space` shows it.
Rect idleBounds(const Actor& a, const DisplayObject* space) {
    BoundsBuilder b;
    for (const Bitmap* frame : a.IDL) b.add(frame->getBounds(space));
    return b.rect();
}

// An object's art and hit area, whichever way it faces.
Rect objectBounds(const Actor& a, const DisplayObject* space) {
    BoundsBuilder b;
    b.add(idleBounds(a, space));
    if (const DisplayObject* hit = a.barrier()) b.add(hit->getBounds(space));
    const Rect r = b.rect();
    b.add({2 * a.x - r.right(), r.y, r.width, r.height});
    return b.rect();
}

// Overlap with an area in common: touching edges do not count.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The level set up by its own screen on `judged`: each panel's rectangle and each object's, in
// the screen's coordinates. Empty when the screen cannot be made or set up (other rules say why).
struct Opening {
    std::vector<Rect> panels;
    std::vector<std::pair<std::string, Rect>> objects;  // "the trap Trap_3 (map 270, 470)"
};

std::optional<Opening> openOn(const Package& package, const JudgedScreen& judged) {
    std::vector<ContentError> ignored;  // the stage rule reports them
    const std::unique_ptr<Container> design = package.library().createStage(ignored);
    const DisplayObject* healthAsPlaced = design ? design->getChildByName("health") : nullptr;
    if (!healthAsPlaced) return std::nullopt;
    DeviceFacts facts;
    facts.screenWidth = judged.width;
    facts.screenHeight = judged.height;
    facts.cpuArchitecture = "ARM";  // the device's own screen, not the desktop's stage
    SaveRecord record = buildDefaultRecord(facts);
    ScriptedTimer timer;
    ScriptedRandom random({}, 0.5);
    Input input;
    Container root;
    input.setStage(&root);
    LevelServices services;
    services.timer = &timer;
    services.random = &random;
    services.input = &input;
    // Where things stand is all this needs: the frames keep their sizes but are not painted.
    services.drawer = [](BitmapData&, const DisplayObject&, const Matrix&, bool) {};
    std::string error;
    auto made = makeLevelScreen(package, services, error);
    if (!made) return std::nullopt;
    made->mydat = &record;
    const std::string& name = package.name();
    made->req = name.substr(name.find('_') + 1);
    made->start();
    LevelScreen* screen = root.addChild(std::move(made));
    screen->Register();
    screen->Render();
    screen->Setup();
    std::optional<Opening> opening;
    if (screen->APPSTATE == AppState::GAME_PLAY) {
        opening.emplace();
        // The pad is pinned as the heart's digit is: by how far the screen moved it from where
        // the stage's placement put it.
        Container probe;
        probe.x = healthAsPlaced->x;
        placeAroundPoint(probe, static_cast<int>(record.centerX), static_cast<int>(record.centerY),
                         record.scales);
        const double pin = screen->named("health")->x - probe.x;
        for (const Panel& panel : panels()) {
            BoundsBuilder b;
            for (const char* piece : panel.pieces) b.add(idleBounds(*screen->named(piece), screen));
            Rect r = b.rect();
            if (std::string_view(panel.name) == "steering pad") r.x += pin;
            opening->panels.push_back(r);
        }
        const double s = record.scales;
        const LevelView shown = screen->view();
        const DisplayObject* map = shown.barrier;
        std::map<std::string, int> seen;
        for (int i = 0; i < screen->numChildren(); ++i) {
            const auto* a = dynamic_cast<const Actor*>(screen->childAt(i));
            if (!a) continue;
            const bool looked = dynamic_cast<const Hazard*>(a) || a->prefix.starts_with("Sheep") ||
                                a == shown.heart;
            if (!looked) continue;
            const int n = ++seen[a->prefix];
            const std::string called =
                a->name.empty() ? a->prefix + std::to_string(n) : std::string();
            const std::string text =
                std::string("the ") + kindOf(*a) + (called.empty() ? "" : " " + called) + " (map " +
                std::to_string(static_cast<int>(roundHalfUp((a->x - map->x) / s))) + ", " +
                std::to_string(static_cast<int>(roundHalfUp((a->y - map->y) / s))) + ")";
            opening->objects.emplace_back(text, objectBounds(*a, screen));
        }
    }
    screen->End();
    return opening;
}

}  // namespace

void checkLevelDisplay(const Package& package, Report& report) {
    if (package.screenClass() != "LevelScreen" || !package.library().hasStage()) return;
    std::vector<Opening> openings;
    for (const JudgedScreen& judged : judgedScreens()) {
        auto opening = openOn(package, judged);
        if (!opening) return;
        openings.push_back(std::move(*opening));
    }
    // One finding per object and panel, naming every screen it is hidden on.
    const size_t objects = openings.front().objects.size();
    for (const Opening& opening : openings)
        if (opening.objects.size() != objects) return;  // the same stage every time
    for (size_t o = 0; o < objects; ++o) {
        for (size_t p = 0; p < panels().size(); ++p) {
            std::string on;
            for (size_t s = 0; s < openings.size(); ++s) {
                if (!overlaps(openings[s].objects[o].second, openings[s].panels[p])) continue;
                on += (on.empty() ? "" : ", ") + std::string(judgedScreens()[s].name);
            }
            if (on.empty()) continue;
            report.error(package.name() + ": " + openings.front().objects[o].first +
                         " starts under the " + panels()[p].name + " at " + on);
        }
    }
}

}  // namespace wh::pkgcheck
