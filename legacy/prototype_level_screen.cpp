/*
 * Builds the prototype level out of placed content and leads it through its life. The constructor
 * takes the content's children over and wires them to the screen; then Register, Render and Setup
 * each set the next APPSTATE, until Setup sets None and the map picture loads. Map_Complete leaves
 * the screen PAUSED and held by SCREENSTATE, and from then on Resume and Pause attach and detach
 * the steering and the sound loops. The actors and panels reach back through the small host
 * methods, which mostly touch the scene's registries. End takes everything apart, and the other
 * methods then find null pointers and a cleared mapComplete_.
 */
#include "legacy/prototype_level_screen.h"

#include <algorithm>

#include "legacy/legacy_placement.h"
#include "runtime/device/device.h"
#include "runtime/input/pointer_gestures.h"
#include "scene/placement.h"
#include "scene/screen_stage.h"

namespace wh {

namespace {

// The direction names are the texts the steering builds in KEY.str and turnHero looks up on the
// hero; "A" is the contact play.
const std::vector<std::string>& setKeys() {
    static const std::vector<std::string> keys = {"D", "DL", "DR", "L", "R", "U", "UL", "UR", "A"};
    return keys;
}

// Gives null for a child of another class too, so a wrongly typed instance counts as absent.
template <class T>
T* namedAs(const Container& content, const char* name) {
    return dynamic_cast<T*>(content.getChildByName(name));
}

}  // namespace

// Setup runs this on the screen itself and goes no further if anything is missing, which is why
// the later steps use the named pointers without testing each one. The barrier may be of any
// class, since it is only moved, scaled and hit-tested.
std::vector<std::string> PrototypeLevelScreen::missingInstances(const Container& content) {
    static const std::vector<NamedNeed> needs = {
        {"hero", isA<ProtoHero>, "ProtoHero"},
        {"dpad", isA<ProtoDpad>, "ProtoDpad"},
        {"gear", isA<ProtoGear>, "ProtoGear"},
        {"action", isA<ProtoAction>, "ProtoAction"},
        {"barrier", anyObject},
        {"scr_begin", isA<ProtoBeginPanel>, "ProtoBeginPanel"},
        {"scr_multi", isA<ProtoMultiPanel>, "ProtoMultiPanel"}};
    return missingNamed(content, needs);
}

PrototypeLevelScreen::PrototypeLevelScreen(std::unique_ptr<Container> content,
                                           SymbolLibrary& library, LegacySoundSource sounds,
                                           ProtoServices services)
    : library_(library),
      sounds_(std::move(sounds)),
      services_(std::move(services)),
      scene_(setKeys(), ClipScaling::SizeOnly, services_.drawer) {
    // Taking child 0 each time and appending it keeps the stacking order. Null content leaves the
    // screen without children, and Setup then refuses it.
    if (content) {
        while (content->numChildren() > 0) addChild(content->removeChildAt(0));
    }
    // The screen's first frame, before its placed actors count themselves in.
    sheep = 0;
    hearts = 0;
    // Without a sound source every sound is null; startLoop, stopLoop and play all pass over a
    // null sound, so the level runs silently.
    auto make = [this](const char* sound) { return sounds_ ? sounds_(sound) : nullptr; };
    musicloop = make("Music");
    music = 0;
    footstepsloop = make("FootSteps");
    footsteps = 0;
    APPSTATE = LegacyState::GAME_REGISTER;
    SCREENSTATE = false;
    zmap = {0, 0};
    touchID.reset();
    coinflip = make("CoinFlip");
    sheepblah = make("SheepBlah");
    wolfbark = make("WolfBark");

    findNamed();
    for (int i = 0; i < numChildren(); ++i) {
        DisplayObject* child = childAt(i);
        if (auto* actor = dynamic_cast<ProtoActor*>(child)) {
            // The random source and the host must be in place before create, because a sheep or
            // coin counts itself in through the host at its first frame.
            actor->setRandom(services_.random);
            actor->attach(this);
            actor->create();
        } else if (auto* begin = dynamic_cast<ProtoBeginPanel*>(child)) {
            begin->attach(this);
        } else if (auto* multi = dynamic_cast<ProtoMultiPanel*>(child)) {
            multi->attach(this);
        }
    }
}

PrototypeLevelScreen::~PrototypeLevelScreen() {
    // However the screen goes, nothing it attached outlives it.
    detachSteering();
    stopLoop(music, musicloop);
    stopLoop(footsteps, footstepsloop);
}

// These pointers own nothing: the display list owns the objects, so whatever removes one of them
// must also clear its pointer, as retire and End do.
void PrototypeLevelScreen::findNamed() {
    hero = namedAs<ProtoHero>(*this, "hero");
    dpad = namedAs<ProtoDpad>(*this, "dpad");
    gear = namedAs<ProtoGear>(*this, "gear");
    action = namedAs<ProtoAction>(*this, "action");
    barrier = getChildByName("barrier");
    scr_begin = namedAs<ProtoBeginPanel>(*this, "scr_begin");
    scr_multi = namedAs<ProtoMultiPanel>(*this, "scr_multi");
}

// The control mode is read when Resume runs, so a change made during play takes hold only at the
// next Resume.
void PrototypeLevelScreen::writeHostFields(const HostFields& fields) {
    writeGeometry(fields.geometry);
    control = fields.control;
}

// The counts and the steering record are copies from the moment of the call, while the pointers
// lead to the live objects and must not be kept past End.
PrototypeLevelView PrototypeLevelScreen::view() const {
    PrototypeLevelView v;
    v.hero = hero;
    v.dpad = dpad;
    v.gear = gear;
    v.action = action;
    v.barrier = barrier;
    v.scr_begin = scr_begin;
    v.scr_multi = scr_multi;
    v.sheep = sheep;
    v.hearts = hearts;
    v.SCREENSTATE = SCREENSTATE;
    v.control = control;
    v.KEY = KEY;
    v.speed = speed;
    v.touchID = touchID;
    v.ytilt = ytilt;
    v.steeringAttached = steering_;
    v.touchMoveAttached = touchMoves_;
    v.music = music;
    v.square = square;
    v.mapBitmap = mapBitmap;
    v.map_xmin = map_xmin;
    v.map_ymin = map_ymin;
    v.map_xmax = map_xmax;
    v.map_ymax = map_ymax;
    v.xmap = xmap;
    v.ymap = ymap;
    v.scene = &scene_;
    return v;
}

void PrototypeLevelScreen::forTestPlaceHero(double px, double py) {
    if (!hero) return;
    hero->x = px;
    hero->y = py;
}

void PrototypeLevelScreen::trace(const std::string& text) const {
    if (services_.trace) services_.trace->line(text);
}

// ---- set-up ----

void PrototypeLevelScreen::Register() {
    scene_.Register(*this, library_);
    APPSTATE = LegacyState::GAME_RENDER;
}

FrameCache PrototypeLevelScreen::CacheElements(std::string_view symbol) {
    return scene_.CacheElements(symbol, library_, scales);
}

void PrototypeLevelScreen::Render() {
    scene_.Render(library_, scales);
    APPSTATE = LegacyState::GAME_SETUP;
}

void PrototypeLevelScreen::scaleAroundPoint(DisplayObject& object, double factor) {
    scaleSize(object, factor);
}

// The point is cut to whole pixels toward zero before placing: 240.7 becomes 240 and -3.6 becomes
// -3.
void PrototypeLevelScreen::placeAroundPoint(DisplayObject& object, double factor, Point point) {
    placeAtFactor(object, factor, static_cast<int>(point.x), static_cast<int>(point.y),
                  SpeedRounding::Nearest, false);
}

void PrototypeLevelScreen::Setup() {
    if (!missingInstances(*this).empty() || square) return;  // refused content; set up once
    scene_.placeAndInit(*this, scales, centerX, centerY, SpeedRounding::Nearest, false);
    square = addScreenSquare();

    // The panels hang from the device screen's top-right corner.
    scaleAroundPoint(*scr_begin, scales);
    scr_begin->x = square->x + screenW;
    scr_begin->y = square->y;
    scaleAroundPoint(*scr_multi, scales);
    scr_multi->x = scr_begin->x;
    scr_multi->y = scr_begin->y;

    // The walls must have their final size and place before the picture arrives, because
    // Map_Complete lays the picture at the barrier's x and y.
    scaleAroundPoint(*barrier, scales);
    centreWalls(*barrier);

    // The controls leave reg_ only after placeAndInit has run. From here on cullAndOrder raises
    // them by name and animate adds the action button itself.
    for (ProtoActor* fixed : {static_cast<ProtoActor*>(dpad), static_cast<ProtoActor*>(gear),
                              static_cast<ProtoActor*>(action)}) {
        eraseFirst(scene_.reg_, fixed);
    }

    APPSTATE = LegacyState::None;  // nothing for the host to do while the picture loads
    // With no picture service map stays null, Map_Complete is not hooked up and mapComplete_ stays
    // false, so Engine, Pause and Resume all return at once.
    map = services_.pictures ? services_.pictures->load("map.jpg") : nullptr;
    if (map) map->onInit = [this] { Map_Complete(); };
}

void PrototypeLevelScreen::Map_Complete() {
    if (!map || !map->initialised() || mapComplete_) return;
    map->onInit = nullptr;
    // The picture is drawn at the device factor, as the walls and the actors are, so that the
    // field shows where its walls are on every screen.
    std::shared_ptr<BitmapData> picture = map->bitmapData();
    if (scales != 1) {
        // The size is rounded to whole pixels, and the matrix below uses the rounded size instead
        // of `scales`, so the drawing fills the bitmap exactly. A width of 1001 at factor 1.5
        // gives 1501.5, hence w = 1502 and a horizontal factor of 1502 / 1001.
        const int w = std::max(1, static_cast<int>(roundHalfUp(picture->width() * scales)));
        const int h = std::max(1, static_cast<int>(roundHalfUp(picture->height() * scales)));
        auto scaled = std::make_shared<BitmapData>(w, h, false);
        const Bitmap source(picture, true);
        FrameDrawer drawer = services_.drawer ? services_.drawer : rendererDrawer();
        drawer(*scaled, source,
               Matrix::scaling(double(w) / picture->width(), double(h) / picture->height()), true);
        picture = scaled;
    }
    // At factor 1 this is the loaded bitmap itself, otherwise the scaled copy, which belongs to
    // the screen and not to `map`.
    shownPicture_ = picture;
    auto view = std::make_unique<Bitmap>(picture, true);
    view->name = "map";
    view->x = barrier->x;
    view->y = barrier->y;
    // Index 0 puts the picture beneath all the other children.
    mapBitmap = addChildAt(std::move(view), 0);

    // The bounds keep the picture covering the device screen. With square->x = -40, screenW = 560
    // and a picture 2000 wide, map_xmax is -40 and map_xmin is -(2000 - 560 + 40) = -1480; at
    // -1480 the picture's right edge lies at 520, which is the screen's right edge, -40 + 560.
    map_xmax = static_cast<int>(square->x);
    map_ymax = static_cast<int>(square->y);
    map_xmin = -static_cast<int>(roundHalfUp(picture->width() - screenW - square->x));
    map_ymin = -static_cast<int>(roundHalfUp(picture->height() - screenH - square->y));

    mapComplete_ = true;
    APPSTATE = LegacyState::PAUSED;
    SCREENSTATE = true;  // behind the start panel until the player starts
}

// Looks one level deep. The typeid comparison takes plain Clips only; a dynamic_cast would also
// let in derived classes such as the panels.
std::vector<DisplayObject*> PrototypeLevelScreen::Branch(const Container& clip) {
    std::vector<DisplayObject*> out;
    for (int i = 0; i < clip.numChildren(); ++i) {
        DisplayObject* child = clip.childAt(i);
        if (child && typeid(*child) == typeid(Clip)) out.push_back(child);
    }
    return out;
}

// Takes a point in the screen's own coordinates and converts it, as hitTestPoint works in stage
// coordinates. The `true` tests the drawn shape and not its bounding box, so gaps between the
// walls stay passable.
bool PrototypeLevelScreen::inBarrier(double px, double py) const {
    if (!barrier) return false;
    const Point p = localToGlobal({px, py});
    return barrier->hitTestPoint(p.x, p.y, true);
}

// ---- pause and resume ----

void PrototypeLevelScreen::Pause() {
    // A pending request to leave the screen stays: the host acts on it when it next looks.
    if (!mapComplete_ || APPSTATE == LegacyState::PAUSED || leavesScreen(APPSTATE)) return;
    detachSteering();
    stopLoop(music, musicloop);
    stopLoop(footsteps, footstepsloop);
    for (DisplayObject* o : {static_cast<DisplayObject*>(dpad), static_cast<DisplayObject*>(gear),
                             static_cast<DisplayObject*>(action)})
        o->visible = false;
    APPSTATE = LegacyState::PAUSED;
}

void PrototypeLevelScreen::Resume() {
    // While a panel holds SCREENSTATE this does nothing, so a panel has to let go of the screen
    // before it calls Resume. mapComplete_ also implies that Setup found all the named objects
    // used below.
    if (!mapComplete_ || APPSTATE != LegacyState::PAUSED || SCREENSTATE) return;
    startLoop(music, musicloop);
    // Each start yields a new channel, so the transform has to be applied again every time.
    if (music && musicloop) musicTransform.applyTo(*musicloop, music);
    speed = hero->mob;
    // No key release is heard while paused; with the old record an arrow let go during the pause
    // would keep the hero walking.
    KEY = ProtoSteering{};
    dpad->visible = false;
    gear->visible = true;
    action->visible = true;
    switch (control) {
        case ControlMode::keys:
            // key_down ignores any code that is not in this list.
            KEY.keys = {keys::Left, keys::Up, keys::Right, keys::Down};
            square->visible = false;  // still the cull rectangle
            action->visible = false;  // the keys mode has no action button
            break;
        case ControlMode::touch:
            // An actor may start mirrored, and touch_move turns the pad by the drag angle, which
            // needs it unmirrored.
            if (dpad->scaleX < 0) dpad->scaleX = -dpad->scaleX;
            touchID.reset();
            break;
        case ControlMode::gyro:
            ytilt = 0;
            calibrated_ = false;  // the next reading is the level attitude
            // Tilting has no begin or end as a key or a finger has, so the footsteps run from
            // Resume until Pause.
            startLoop(footsteps, footstepsloop);
            break;
    }
    attachSteering();
    APPSTATE = LegacyState::GAME_PLAY;
}

void PrototypeLevelScreen::Action_Down() {
    trace("hello");
}

// ---- what the placed objects reach ----

void PrototypeLevelScreen::leaveMobile(ProtoActor& actor) {
    eraseFirst(scene_.reg_mobile, &actor);
}

void PrototypeLevelScreen::joinMobile(ProtoActor& actor) {
    // Does not look for an earlier entry, so every join must follow a leave.
    scene_.reg_mobile.push_back(&actor);
}

void PrototypeLevelScreen::queueRemoval(ProtoActor& actor) {
    // The actor is only noted here, since its own handler may still be running; applyRemovals
    // takes it out at the end of the frame and tolerates a second entry.
    reg_garbage.push_back(&actor);
}

void PrototypeLevelScreen::play(ProtoSound sound) {
    // The last branch serves every remaining value, so a sound added to ProtoSound needs a branch
    // of its own.
    const std::shared_ptr<Sound>& s = sound == ProtoSound::coinflip    ? coinflip
                                      : sound == ProtoSound::sheepblah ? sheepblah
                                                                       : wolfbark;
    if (s) s->play();
}

void PrototypeLevelScreen::openOptions() {
    if (scr_multi) scr_multi->init(PanelChoice::options);
}

void PrototypeLevelScreen::raiseToTop(DisplayObject& object) {
    // The last child is drawn on top. When several are raised in turn, as in cullAndOrder, the
    // last one raised ends uppermost.
    setChildIndex(&object, numChildren() - 1);
}

void PrototypeLevelScreen::retire(DisplayObject& object) {
    // Kept alive until End: the panel is still running its own handler.
    if (std::unique_ptr<DisplayObject> taken = removeChild(&object))
        retired_.push_back(std::move(taken));
    if (&object == scr_begin) scr_begin = nullptr;
}

void PrototypeLevelScreen::startLoop(Channel& channel, const std::shared_ptr<Sound>& loop) {
    if (!loop) return;
    if (channel) loop->stop(channel);  // never twice at once
    channel = loop->playLooped();
}

void PrototypeLevelScreen::stopLoop(Channel& channel, const std::shared_ptr<Sound>& loop) {
    if (channel && loop) loop->stop(channel);
    // Zero means no channel, so stopping again, as the destructor does after End, has no effect.
    channel = 0;
}

// ---- end ----

void PrototypeLevelScreen::End() {
    // Everything the screen attached is let go, and its loops stop, before it is taken apart.
    detachSteering();
    stopLoop(music, musicloop);
    stopLoop(footsteps, footstepsloop);
    if (action) action->detachInput();
    if (gear) gear->detachInput();
    if (scr_begin) scr_begin->detachInput();
    if (scr_multi) scr_multi->detachInput();

    if (map) {
        if (map->bitmapData()) map->bitmapData()->dispose();
        // Cleared before unloading, so that a picture still on its way cannot call into a screen
        // being taken apart.
        map->onInit = nullptr;
        map->unload();
        map.reset();
    }
    if (shownPicture_) shownPicture_->dispose();
    shownPicture_.reset();
    scene_.releaseCache();

    std::vector<DisplayObject*> collected;
    for (int i = 0; i < numChildren(); ++i) collected.push_back(childAt(i));
    // The vector grows inside the loop, so the count of direct children is fixed first and the
    // appended grandchildren are not searched in turn.
    const size_t direct = collected.size();
    for (size_t i = 0; i < direct; ++i) {
        if (typeid(*collected[i]) != typeid(Clip)) continue;
        const auto branch = Branch(static_cast<const Container&>(*collected[i]));
        collected.insert(collected.end(), branch.begin(), branch.end());
    }
    // Going backwards removes grandchildren before the parents that own them, so no pointer is
    // used after its object is gone. Children a, b, c with x and y inside b are listed a, b, c, x,
    // y and removed y, x, c, b, a.
    for (size_t i = collected.size(); i-- > 0;) {
        if (Container* parent = collected[i]->parent()) parent->removeChild(collected[i]);
    }
    retired_.clear();

    // The registries hold bare pointers to the actors just destroyed, so they are emptied along
    // with the named pointers below.
    scene_.clearRegistries();
    reg_garbage.clear();
    hero = nullptr;
    dpad = nullptr;
    gear = nullptr;
    action = nullptr;
    barrier = nullptr;
    scr_begin = nullptr;
    scr_multi = nullptr;
    square = nullptr;
    mapBitmap = nullptr;
    mapComplete_ = false;
}

}  // namespace wh
