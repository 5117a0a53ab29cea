/*
 * Runs the old menu: it takes over the children of the package's stage, prepares them in phases
 * and then advances them frame by frame. Register, Render and Setup must run in that order, and
 * each leaves in APPSTATE the state that asks for the next, until Setup ends in GAME_PLAY. Pointer
 * handlers mostly leave requests in fields such as step and recNext, and Engine applies the level
 * step and the scroll. The actor lists live in scene_, which the phases fill and the frame steps
 * share.
 */
#include "legacy/prototype_menu_screen.h"

#include <algorithm>

#include "legacy/legacy_placement.h"
#include "runtime/input/pointer_gestures.h"
#include "scene/button_word.h"
#include "scene/placement.h"
#include "scene/screen_stage.h"
#include "scene/wanderer_turn.h"

namespace wh {

namespace {

// Built once, at the first call, so it does not depend on the order in which static objects are
// initialised.
const std::vector<std::string>& setKeys() {
    static const std::vector<std::string> keys = {"D", "DL", "DR", "L",   "R",
                                                  "U", "UL", "UR", "DIE", "WIN"};
    return keys;
}

// The nine buttons, in the order of their members.
constexpr const char* kButtons[] = {"BTN_play",   "BTN_info",   "BTN_home", "BTN_logo", "BTN_load",
                                    "BTN_back_1", "BTN_back_3", "BTN_plus", "BTN_minus"};

// Gives nullptr both when the name is absent and when the object has another class.
template <class T>
T* namedAs(const Container& content, const char* name) {
    return dynamic_cast<T*>(content.getChildByName(name));
}

}  // namespace

// The table is built once and shared by later calls. Setup goes on only if the result is empty,
// which is what lets it use the named objects without testing each for null.
std::vector<std::string> PrototypeMenuScreen::missingInstances(const Container& content) {
    static const std::vector<NamedNeed> needs = [] {
        std::vector<NamedNeed> all;
        for (const char* plain :
             {"map_map", "barrier", "marker_home", "marker_play", "marker_info"})
            all.push_back({plain, anyObject});
        for (const char* button : kButtons) all.push_back({button, isA<MenuButton>, "a button"});
        all.push_back({"speaker", isA<MenuSpeaker>, "MenuSpeaker"});
        all.push_back({"numA", isA<MenuNums>, "MenuNums"});
        all.push_back({"numB", isA<MenuNums>, "MenuNums"});
        all.push_back({"worlds", isA<MenuWorld>, "MenuWorld"});
        return all;
    }();
    return missingNamed(content, needs);
}

PrototypeMenuScreen::PrototypeMenuScreen(std::unique_ptr<Container> content, SymbolLibrary& library,
                                         LegacySoundSource sounds, MenuServices services)
    : library_(library),
      services_(std::move(services)),
      scene_(setKeys(), ClipScaling::PlaceAndSize, services_.drawer) {
    // Taking index 0 and appending keeps the children's stacking order. Null content leaves the
    // screen empty, and Setup then refuses it.
    if (content) {
        while (content->numChildren() > 0) addChild(content->removeChildAt(0));
    }
    // The screen's first frame.
    buttonHit = sounds ? sounds("ButtonHit") : nullptr;
    APPSTATE = LegacyState::GAME_REGISTER;
    step = 0;
    xmap = 0;
    ymap = 0;
    zmap = {0, 0};

    // Must follow the move above, since it searches the screen's own children.
    findNamed();
    for (int i = 0; i < numChildren(); ++i) {
        if (auto* actor = dynamic_cast<MenuActor*>(childAt(i))) {
            // Each actor has its random source and its host before create() runs.
            actor->setRandom(services_.random);
            actor->attach(this);
            actor->create();
        }
    }
}

// The pointer handlers capture this screen, so they are dropped before it goes.
PrototypeMenuScreen::~PrototypeMenuScreen() {
    deaf();
}

void PrototypeMenuScreen::findNamed() {
    map_map_ = getChildByName("map_map");
    barrier = getChildByName("barrier");
    marker_home = getChildByName("marker_home");
    marker_play = getChildByName("marker_play");
    marker_info = getChildByName("marker_info");
    // Paired by index with kButtons: both lists must keep the same order, or a member would
    // silently receive another button, as all share one class.
    MenuButton** buttons[] = {&BTN_play,   &BTN_info,   &BTN_home, &BTN_logo, &BTN_load,
                              &BTN_back_1, &BTN_back_3, &BTN_plus, &BTN_minus};
    for (size_t i = 0; i < std::size(kButtons); ++i)
        *buttons[i] = namedAs<MenuButton>(*this, kButtons[i]);
    speaker = namedAs<MenuSpeaker>(*this, "speaker");
    numA = namedAs<MenuNums>(*this, "numA");
    numB = namedAs<MenuNums>(*this, "numB");
    worlds = namedAs<MenuWorld>(*this, "worlds");
}

// Must come before Render and Setup: they use the geometry, and Setup takes its first level from
// avail and the speaker's look from musicON.
void PrototypeMenuScreen::writeHostFields(const HostFields& fields) {
    writeGeometry(fields.geometry);
    musicON = fields.musicON;
    avail = fields.avail;
}

PrototypeMenuView PrototypeMenuScreen::view() const {
    PrototypeMenuView v;
    v.loadlevel = loadlevel;
    v.avail = avail;
    v.musicON = musicON;
    v.step = step;
    v.recNext = recNext;
    v.game = game;
    v.BTN_play = BTN_play;
    v.BTN_info = BTN_info;
    v.BTN_home = BTN_home;
    v.BTN_logo = BTN_logo;
    v.BTN_load = BTN_load;
    v.BTN_back_1 = BTN_back_1;
    v.BTN_back_3 = BTN_back_3;
    v.BTN_plus = BTN_plus;
    v.BTN_minus = BTN_minus;
    v.speaker = speaker;
    v.numA = numA;
    v.numB = numB;
    v.worlds = worlds;
    v.map = map;
    v.barrier = barrier;
    v.marker_home = marker_home;
    v.marker_play = marker_play;
    v.marker_info = marker_info;
    v.square = square;
    v.map_xmin = map_xmin;
    v.map_xmax = map_xmax;
    v.map_ymin = map_ymin;
    v.map_ymax = map_ymax;
    v.xmap = xmap;
    v.ymap = ymap;
    v.scene = &scene_;
    return v;
}

// The pointers may be null if the content lacked an object. deaf and End test for that; listen
// need not, as Setup has checked the names by then.
std::vector<MenuActor*> PrototypeMenuScreen::inputObjects() const {
    return {speaker,    BTN_play, BTN_info, BTN_home, BTN_back_1,
            BTN_back_3, BTN_logo, BTN_load, BTN_plus, BTN_minus};
}

void PrototypeMenuScreen::playButtonHit() {
    if (buttonHit) buttonHit->play();
}

bool PrototypeMenuScreen::inBarrier(double px, double py) const {
    if (!barrier) return false;
    // hitTestPoint takes stage coordinates; its last argument asks for the drawn shape instead of
    // the bounding box.
    const Point p = localToGlobal({px, py});
    return barrier->hitTestPoint(p.x, p.y, true);
}

// ---- set-up ----

void PrototypeMenuScreen::Register() {
    scene_.Register(*this, library_);
    APPSTATE = LegacyState::GAME_RENDER;
}

FrameCache PrototypeMenuScreen::CacheElements(std::string_view symbol) {
    return scene_.CacheElements(symbol, library_, scales);
}

void PrototypeMenuScreen::Render() {
    // Renders at the current scales, so a later change of geometry does not reach pictures already
    // cached.
    scene_.Render(library_, scales);
    APPSTATE = LegacyState::GAME_SETUP;
}

void PrototypeMenuScreen::scaleAroundPoint(DisplayObject& object, double factor) {
    scalePlaceAndSize(object, factor);
}

void PrototypeMenuScreen::placeAroundPoint(DisplayObject& object, double factor, Point point) {
    // The point is cut to whole pixels: (160.7, 99.9) places around (160, 99).
    placeAtFactor(object, factor, static_cast<int>(point.x), static_cast<int>(point.y),
                  SpeedRounding::Up, true);
}

void PrototypeMenuScreen::Setup() {
    // On refusal setupDone_ stays false, so Engine, Pause and Resume do nothing and APPSTATE is
    // left alone.
    if (setupDone_ || !missingInstances(*this).empty()) return;  // refused content; once
    scene_.placeAndInit(*this, scales, centerX, centerY, SpeedRounding::Up, true);
    square = addScreenSquare();
    scaleAroundPoint(*barrier, scales);
    centreWalls(*barrier);

    // The drawn map becomes one opaque bitmap, at the very bottom, where the barrier is.
    scaleAroundPoint(*map_map_, scales);
    // Measured after scaling, so the bitmap has the size shown on screen. Fractions are cut and
    // each side is at least 1: a width of 800.6 gives 800, and 0.4 gives 1.
    const Rect drawn = map_map_->getBounds(this);
    map_bmd = std::make_shared<BitmapData>(std::max(1, static_cast<int>(drawn.width)),
                                           std::max(1, static_cast<int>(drawn.height)), false,
                                           0xFFFFFFFFu);
    FrameDrawer drawer = services_.drawer ? services_.drawer : rendererDrawer();
    drawer(*map_bmd, *map_map_, Matrix::scaling(map_map_->scaleX, map_map_->scaleX), true);
    removeChild(map_map_);
    // The clip has left the display list, so the pointer must not be used again.
    map_map_ = nullptr;
    auto picture = std::make_unique<Bitmap>(map_bmd, true);
    picture->name = "map";
    // The picture starts where the walls are, so what is drawn and what blocks the wanderers line
    // up.
    picture->x = barrier->x;
    picture->y = barrier->y;
    map = addChildAt(std::move(picture), 0);

    // These bounds keep the map covering the screen: its left edge may not pass right of the
    // screen's left edge, nor its right edge left of the screen's right. With square->x = -400,
    // screenW = 800 and a map 2000 wide, x runs from -1600 to -400; at -1600 the map's right edge
    // is at 400, just as the screen's is. The vertical pair works the same way.
    map_xmax = static_cast<int>(square->x);
    map_ymax = static_cast<int>(square->y);
    map_xmin = -static_cast<int>(roundHalfUp(map_bmd->width() - screenW - square->x));
    map_ymin = -static_cast<int>(roundHalfUp(map_bmd->height() - screenH - square->y));

    // Same look as after switching off in musicPlayer, but without reporting a change through
    // APPSTATE.
    if (!musicON) {
        speaker->current = 1;
        speaker->playhead = 0;
        speaker->showFrame(speaker->zstp && !speaker->zstp->empty() ? speaker->zstp->front()
                                                                    : nullptr);
    }
    // A negative scaleX would draw the speaker mirrored.
    if (speaker->scaleX < 0) speaker->scaleX = -speaker->scaleX;

    listen();
    setupDone_ = true;
    loadlevel = avail;
    SetLevel(loadlevel);
    // Resume acts only when setupDone_ is set and the state is PAUSED, so both assignments must
    // come before the call below.
    APPSTATE = LegacyState::PAUSED;
    MoveMapTo(static_cast<int>(marker_home->x), static_cast<int>(marker_home->y));
    Resume();
}

void PrototypeMenuScreen::listen() {
    for (MenuActor* object : inputObjects()) {
        PointerGestures gestures;
        if (object == speaker) {
            gestures.click = [this](const PointerEvent&) { musicPlayer(); };
        } else if (object == BTN_plus || object == BTN_minus) {
            // The level stepper reacts as soon as it is pressed; the other buttons wait for a full
            // click.
            gestures.press = [this, object](const PointerEvent&) { DoNext(*object); };
        } else {
            gestures.click = [this, object](const PointerEvent&) { DoNext(*object); };
        }
        listenGestures(*object, gestures);
    }
}

void PrototypeMenuScreen::deaf() {
    for (MenuActor* object : inputObjects()) {
        if (object) object->onPointer = nullptr;
    }
}

// ---- one frame ----

void PrototypeMenuScreen::Engine() {
    // The order matters: wanderers choose their turn before scrollMap moves them, culling and
    // depth sorting use the new positions, and removals come last so that no list shrinks while a
    // step is walking it.
    if (!setupDone_ || !map) return;
    levelStep();
    turnWanderers();
    scrollMap();
    scene_.cull(square->getBounds(this));
    scene_.depthOrder();
    LegacyScene<MenuActor>::animationStep(scene_.reg_dynamic);
    deferredRemoval();
}

void PrototypeMenuScreen::levelStep() {
    if (step == 0) return;
    // Keeps the level between 1 and avail. At loadlevel 5 with avail 5, a plus changes nothing; a
    // minus gives 4. Clearing step below makes one press count once.
    if ((step > 0 && loadlevel < avail) || (step < 0 && loadlevel > 1)) loadlevel += step;
    SetLevel(loadlevel);
    step = 0;
}

// The wanderers turn at the obstacle shape; their frame counters are kept.
void PrototypeMenuScreen::turnWanderers() {
    // The qualifier is needed because this method hides the free function of the same name.
    wh::turnWanderers(*this, scene_.reg_mobile, [this](const MenuActor&) { return barrier; });
}

// The map moves within its bounds; the walls, every actor and the three markers follow it; then
// the wanderers take their own steps.
void PrototypeMenuScreen::scrollMap() {
    LegacyScene<MenuActor>::moveWithin(*map, xmap, ymap, {map_xmin, map_xmax, map_ymin, map_ymax});
    zmap = scene_.followMap(*map, *barrier, {marker_home, marker_play, marker_info});
    scene_.moveWanderers();
}

void PrototypeMenuScreen::deferredRemoval() {
    // Only the entries present at the start are handled and erased, so one queued during the pass
    // waits for the next frame. Each entry is copied because growth of the vector would invalidate
    // a reference.
    const size_t n = reg_garbage.size();
    for (size_t i = 0; i < n; ++i) {
        const MenuGarbage entry = reg_garbage[i];
        // An unrecognised list name falls back to reg_. The actor leaves that one list, not the
        // display.
        std::vector<MenuActor*>& list = entry.arr == "reg_dynamic"  ? scene_.reg_dynamic
                                        : entry.arr == "reg_mobile" ? scene_.reg_mobile
                                                                    : scene_.reg_;
        eraseFirst(list, entry.clp);
    }
    reg_garbage.erase(reg_garbage.begin(), reg_garbage.begin() + static_cast<long>(n));
}

// ---- pause, resume, end ----

void PrototypeMenuScreen::Pause() {
    if (!setupDone_) return;  // a pause would replace the state that asks for the next phase
    APPSTATE = LegacyState::PAUSED;
}

void PrototypeMenuScreen::Resume() {
    // Requiring PAUSED keeps a pending request to the host, such as HOME_LOAD, from being
    // overwritten.
    if (!setupDone_ || APPSTATE != LegacyState::PAUSED) return;
    // Hidden, the square still supplies the rectangle Engine culls against.
    square->visible = false;
    APPSTATE = LegacyState::GAME_PLAY;
}

void PrototypeMenuScreen::End() {
    for (MenuActor* object : inputObjects()) {
        if (object) stopGestures(*object);
    }
    // Null if Setup never built the map. The map's Bitmap shares these pixels, so the screen
    // cannot be shown again after this.
    if (map_bmd) map_bmd->dispose();
    scene_.releaseCache();
}

}  // namespace wh
