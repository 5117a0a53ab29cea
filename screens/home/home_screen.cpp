/*
 * Runs the home screen: one large map with several pages of buttons, between which a camera pans.
 * Register(), Render() and Setup() run in that order, each leaving the next state in APPSTATE;
 * after that Engine() does one frame per call. Buttons act by two paths: a press of plus or minus
 * sets `step` for the next Engine(), while BTN_end() handles a release by changing page and aiming
 * the camera, or by leaving a request in APPSTATE. The save record behind `mydat` supplies levels,
 * scores and music.
 */
#include "screens/home/home_screen.h"

#include <algorithm>
#include <cmath>

#include "actors/digit_row.h"
#include "game/save_record.h"
#include "runtime/content/library.h"
#include "runtime/device/clock.h"
#include "runtime/device/device.h"
#include "runtime/render/renderer.h"
#include "scene/button_word.h"
#include "scene/map_scroll.h"
#include "scene/package_symbols.h"
#include "scene/placement.h"
#include "scene/screen_stage.h"
#include "scene/tiled_sky.h"
#include "scene/wanderer_turn.h"

namespace wh {

namespace {

int truncated(double v) {
    return static_cast<int>(v);  // toward zero
}

// Every object the home finds by name: the map art, the barrier and the page markers are plain
// clips, the rest actors.
const std::vector<NamedNeed>& homeNeeds() {
    // No entry gives a kind, so missing() holds bare names that a caller can quote as they stand.
    // The table is built once, on the first call.
    static const std::vector<NamedNeed> all = {
        {"map_map", anyObject},     {"barrier", anyObject},     {"marker_home", anyObject},
        {"marker_play", anyObject}, {"marker_info", anyObject}, {"marker_score", anyObject},
        {"marker_book", anyObject}, {"BTN_play", isA<Actor>},   {"BTN_info", isA<Actor>},
        {"BTN_home", isA<Actor>},   {"BTN_load", isA<Actor>},   {"BTN_plus", isA<Actor>},
        {"BTN_minus", isA<Actor>},  {"BTN_back_1", isA<Actor>}, {"BTN_book", isA<Actor>},
        {"BTN_return", isA<Actor>}, {"BTN_score", isA<Actor>},  {"BTN_invite", isA<Actor>},
        {"BTN_logo", isA<Actor>},   {"BTN_reset", isA<Actor>},  {"BTN_back_3", isA<Actor>},
        {"numA", isA<Actor>},       {"numB", isA<Actor>},       {"total0", isA<Actor>},
        {"total1", isA<Actor>},     {"total2", isA<Actor>},     {"total3", isA<Actor>},
        {"total4", isA<Actor>},     {"total5", isA<Actor>},     {"clock0", isA<Actor>},
        {"clock1", isA<Actor>},     {"clock2", isA<Actor>},     {"clock3", isA<Actor>},
        {"score0", isA<Actor>},     {"score1", isA<Actor>},     {"score2", isA<Actor>},
        {"score3", isA<Actor>},     {"speaker", isA<Actor>}};
    return all;
}

// The home takes the stage it has, made in part or not at all: what it then lacks, it names
// (missing()) and does without.
std::unique_ptr<Container> homeStage(const Library& library) {
    // screenStage() needs somewhere to write its refusal; the text goes no further than this
    // function.
    std::string noStage;
    return screenStage(library, "home", {}, PartStage::Told, noStage);
}

}  // namespace

HomeScreen::HomeScreen(const Library& library, Random* random)
    : HomeScreen(std::make_unique<PackageSymbols>(library), homeStage(library),
                 library.createSound("ButtonHit"), library.bitmap("Sky"), random) {}

HomeScreen::HomeScreen(std::unique_ptr<SymbolLibrary> symbols, std::unique_ptr<Container> stage,
                       std::shared_ptr<Sound> hit, std::shared_ptr<BitmapData> skyTile,
                       Random* random, FrameDrawer drawer)
    : symbols_(std::move(symbols)),
      skyTile_(std::move(skyTile)),
      random_(random),
      drawer_(std::move(drawer)),
      buttons_([this](Actor&, const std::string& word) { pressed(word); }) {
    buttons_.setClick(std::move(hit));  // `buttonHit`, at every press
    // Without a random source handed in the screen owns one; either way the rest of the code goes
    // through `random_`.
    if (!random_) {
        ownRandom_ = std::make_unique<SystemRandom>();
        random_ = ownRandom_.get();
    }
    // Hidden until the shell shows it at the end of its set-up.
    visible = false;
    takeStage(std::move(stage));
}

HomeScreen::~HomeScreen() {
    // The buttons' handlers point back at the screen; drop them before the children go.
    if (!ended_) {
        // When `ended_` is set, End() has already done both of these.
        armSpeaker(false);
        buttons_.Listeners_Clear(true);
    }
}

// Taking child 0 each time keeps the stage's drawing order. The names are looked up after the move
// because findNamed() searches this screen's own children.
void HomeScreen::takeStage(std::unique_ptr<Container> stage) {
    if (!stage) return;
    while (stage->numChildren() > 0) addChild(stage->removeChildAt(0));
    findNamed();
}

// Fills one pointer per name. A name the stage lacks, or an actor name held by something that is
// not an Actor, leaves null and does not stop the screen. The objects stay owned by the display
// list, not by these pointers.
void HomeScreen::findNamed() {
    missing_ = missingNamed(*this, homeNeeds());
    auto actor = [this](const std::string& n) { return dynamic_cast<Actor*>(getChildByName(n)); };
    map_map = dynamic_cast<Clip*>(getChildByName("map_map"));
    barrier = getChildByName("barrier");
    marker_home = getChildByName("marker_home");
    marker_play = getChildByName("marker_play");
    marker_info = getChildByName("marker_info");
    marker_score = getChildByName("marker_score");
    marker_book = getChildByName("marker_book");
    BTN_play = actor("BTN_play");
    BTN_info = actor("BTN_info");
    BTN_home = actor("BTN_home");
    BTN_load = actor("BTN_load");
    BTN_plus = actor("BTN_plus");
    BTN_minus = actor("BTN_minus");
    BTN_back_1 = actor("BTN_back_1");
    BTN_book = actor("BTN_book");
    BTN_return = actor("BTN_return");
    BTN_score = actor("BTN_score");
    BTN_invite = actor("BTN_invite");
    BTN_logo = actor("BTN_logo");
    BTN_reset = actor("BTN_reset");
    BTN_back_3 = actor("BTN_back_3");
    numA = actor("numA");
    numB = actor("numB");
    total.clear();
    clock.clear();
    score.clear();
    // A missing digit still takes its slot, as null, so index i stays the actor whose name ends in
    // i: six slots here, four in each row below.
    for (int i = 0; i < 6; ++i) total.push_back(actor("total" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) clock.push_back(actor("clock" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) score.push_back(actor("score" + std::to_string(i)));
    speaker = actor("speaker");
    // Markers are placeholders: never drawn, only their positions are read and moved.
    markers_.clear();
    for (DisplayObject* m : {marker_home, marker_play, marker_info, marker_score, marker_book}) {
        // Null markers are left out, so panCamera() can shift the whole list without testing each
        // one.
        if (m) markers_.push_back(m);
    }
    for (DisplayObject* m : markers_) m->visible = false;
}

// ---------------------------------------------------------------------------------------------
// First frame and the scene pipeline

void HomeScreen::start() {
    // Makes a fresh scene and clears the level step, the pan, the pending state and the press
    // record. Register(), Render() and Setup() each come here first when there is no scene yet.
    const double scales = mydat ? mydat->scales : 1.0;
    scene = std::make_unique<Scene>(SceneOptions::home(), scales, drawer_);
    scene->host = this;
    scene->random = random_;
    ext = scene->ext;
    buttons_.keep({});
    step = 0;
    stage_.xmap = stage_.ymap = 0;
    stage_.zmap = {0, 0};
    _isMoving = nullptr;
    _isNext.reset();
    buttons_.forgetRecord();
    APPSTATE = AppState::GAME_REGISTER;
}

void HomeScreen::Register() {
    if (!scene) start();
    scene->Register(*this, *symbols_);
    APPSTATE = AppState::GAME_RENDER;
}

void HomeScreen::Render() {
    if (!scene) start();
    scene->Render(*symbols_);
    APPSTATE = AppState::GAME_SETUP;
}

Rect HomeScreen::screenRect() const {
    return stage_.screenRect();
}

void HomeScreen::Setup() {
    if (!scene) start();
    SaveRecord fallback;
    // Without a save record a default one stands in, so the steps below read a record in both
    // cases.
    const SaveRecord& rec = mydat ? *mydat : fallback;
    scene->placeAndInit(*this, truncated(rec.centerX), truncated(rec.centerY));
    buildMapStage(rec);
    restSpeaker(rec.music);
    chooseNewestLevel(rec.avail);
    writeNumber(total, rec.score);
    // Pan to the home page, arm its buttons, play.
    moveTo(marker_home);
    // Resume() arms whatever list `buttons_` holds, so the home page has to be in it first.
    buttons_.keep(homePage());
    // Must come before Resume(), which returns at once while this is false. Engine() and Pause()
    // are held back by the same flag.
    setupDone_ = true;
    Resume();
    APPSTATE = AppState::GAME_PLAY;
}

void HomeScreen::buildMapStage(const SaveRecord& rec) {
    const double s = scene->scales;
    const StageFit fit{rec.stageW, rec.stageH, rec.screenW, rec.screenH};
    stage_.addScreenRect(*this, fit);
    // Goes in at child 0, so it lies beneath the stage's own objects although those joined the
    // screen earlier.
    sky = addTiledSky(*this, skyTile_.get(), fit);
    // The map art is drawn into a clear picture of the barrier's size, over the sky.
    const Extent mapSize = stage_.placeBarrier(*this, barrier, s);
    // Uses the size and position work of placeBarrier(), so that call has to stay ahead of this
    // one.
    stage_.drawMap(*this, map_map, s, mapSize, {}, rendererDrawer());
    // The drawn picture stands for the art from here on, so view() reports a null `map_map` after
    // set-up.
    map_map = nullptr;
    stage_.setScrollBounds(mapSize.width, mapSize.height);
}

void HomeScreen::restSpeaker(bool music) {
    // The speaker loops while music is on and rests on its first frame otherwise.
    if (!speaker) return;
    speaker->current = 1;
    speaker->zstp = &speaker->IDL;
    speaker->showIdleFrame(0);
    // 1 lets the idle set run and 0 holds it; musicPlayer() switches between the same two values.
    speaker->playhead = music ? 1 : 0;
}

void HomeScreen::chooseNewestLevel(int avail) {
    // Brings the record's count into 1 to kLevelCount, so a count of 0 still selects level 1.
    loadlevel = std::clamp(avail, 1, kLevelCount);
    SetLevel(loadlevel);
    // With one level open, steppedLevel() gives 1 for a step either way, so the two buttons are
    // made invisible.
    if (loadlevel == 1) {
        if (BTN_minus) BTN_minus->alpha = 0;
        if (BTN_plus) BTN_plus->alpha = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// One frame

int HomeScreen::steppedLevel(int avail, int level, int stepBy) {
    // Wraps at both ends. With `avail` 5, level 5 plus 1 is 6 and gives 1, while level 1 minus 1
    // is 0 and gives 5.
    const int n = level + stepBy;
    if (n > avail) return 1;
    if (n < 1) return avail;
    return n;
}

// The pan and the wanderers' steps change positions first. Culling, depth order and animation
// follow, so they work from where things stand in this frame. Queued removals come last, so that
// no earlier step loses an actor halfway through.
void HomeScreen::Engine() {
    if (!scene || !setupDone_) return;
    stepLevel();
    // Has to precede the move below: a wanderer inside the barrier that draws no way out gets
    // steps of 0 and so stands still in this frame.
    turnWanderers();
    if (_isMoving) panCamera();
    const size_t n = scene->reg_mobile.size();
    for (size_t i = 0; i < n; ++i) {
        Actor* a = scene->reg_mobile[i];
        a->x += a->xstp;
        a->y += a->ystp;
    }
    scene->cull(screenRect());
    scene->depthOrder();
    scene->buildAnimate(true);
    scene->animationStep();
    scene->deferredRemoval();
}

void HomeScreen::stepLevel() {
    // The plus or minus press of this frame, if any.
    if (step == 0) return;
    // The same clamp as in chooseNewestLevel(); without a save record level 1 is the only one
    // open.
    const int avail = mydat ? std::clamp(mydat->avail, 1, kLevelCount) : 1;
    loadlevel = steppedLevel(avail, loadlevel, step);
    // Cleared so that one press counts for one level and is not applied again in the next frame.
    step = 0;
    SetLevel(loadlevel);
}

void HomeScreen::turnWanderers() {
    // Every wanderer turns at the one barrier shape; its frame counter is not touched.
    wh::turnWanderers(*this, scene->reg_mobile, [this](const Actor&) { return barrier; });
}

void HomeScreen::moveTo(DisplayObject* marker) {
    _isMoving = marker;
}

void HomeScreen::forTestPanTo(const DisplayObject* marker, std::optional<AppState> next) {
    // The lookup turns the caller's const pointer into the screen's own and ignores a marker that
    // is not in the list.
    const auto it = std::find(markers_.begin(), markers_.end(), marker);
    if (it == markers_.end()) return;
    moveTo(*it);
    _isNext = next;
}

// Eases the map toward the target by a fifth of the remaining gap per frame: a gap of 100 asks for
// 20 and, if the map moves by all of that, the next gap of 80 asks for 16. The gap closes because
// the target marker itself moves with the map.
void HomeScreen::panCamera() {
    DisplayObject* target = _isMoving;
    // Truncation is what ends the pan: a gap of less than 5 either way becomes 0, as 4 * 0.2 = 0.8
    // does. Rounding down would instead keep a small negative gap at -1.
    stage_.xmap = truncated((stage_.map_xmax - target->x) * 0.2);
    stage_.ymap = truncated((stage_.map_ymax - target->y) * 0.2);
    // Everything on the map follows it by the barrier's change.
    const Point shift = stage_.scroll();
    if (shift.x != 0 || shift.y != 0) {
        // The shift that scroll() returns is applied, not `xmap` and `ymap`, so actors and markers
        // stay in place against the barrier if it moved by a different amount.
        for (Actor* a : scene->reg_) {
            a->x += shift.x;
            a->y += shift.y;
        }
        for (DisplayObject* m : markers_) {
            m->x += shift.x;
            m->y += shift.y;
        }
    }

    // Both axes must ask for no movement; one that is done early waits for the other.
    if (stage_.xmap == 0 && stage_.ymap == 0) {
        if (_isNext) {
            // Read on arrival, after the markers' last shift, so the rectangle holds the book
            // marker's final position. It is written before the state that follows it.
            writePanelRect();
            APPSTATE = *_isNext;
            _isNext.reset();
        }
        _isMoving = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Buttons

std::string HomeScreen::actionWord(std::string_view instanceName) {
    return buttonActionWord(instanceName);
}

// The four pages are lists to be armed as a whole. A button the stage lacks stays in its list as
// null.
std::vector<Actor*> HomeScreen::homePage() const {
    return {BTN_play, BTN_info, BTN_home};
}
std::vector<Actor*> HomeScreen::levelPage() const {
    return {BTN_load, BTN_plus, BTN_minus, BTN_back_1, BTN_book};
}
std::vector<Actor*> HomeScreen::socialPage() const {
    return {BTN_return, BTN_score, BTN_invite};
}
std::vector<Actor*> HomeScreen::infoPage() const {
    return {BTN_logo, BTN_reset, BTN_back_3};
}

// Stepping is the one action taken at the press. Engine() applies it, so of two presses before the
// same frame the later one counts. Other words are left to BTN_end().
void HomeScreen::pressed(const std::string& word) {
    if (word == "plus") {
        step = 1;
    } else if (word == "minus") {
        step = -1;
    }
}

// Only the size is scaled and cut to whole numbers: with `scales` 1.5, 340 x 240 becomes 510 x
// 360. The position is the marker's own. Without a record or a marker nothing is written.
void HomeScreen::writePanelRect() {
    if (!mydat || !marker_book) return;
    mydat->view = ViewRect{marker_book->x, marker_book->y,
                           static_cast<double>(truncated(340 * mydat->scales)),
                           static_cast<double>(truncated(240 * mydat->scales))};
}

// Acts on the recorded button, and does nothing without a record. The words plus and minus match
// no branch, since pressed() has dealt with them.
void HomeScreen::BTN_end() {
    const std::optional<std::string> pressedWord = buttons_.takeRecord();
    if (!pressedWord) return;
    const std::string& word = *pressedWord;
    // A release that moves the camera replaces any pending next state.
    auto goTo = [this](std::vector<Actor*> page, DisplayObject* marker) {
        buttons_.Listeners_Set(std::move(page));
        _isNext.reset();
        moveTo(marker);
    };
    if (word == "play") {
        goTo(levelPage(), marker_play);
    } else if (word == "back") {
        goTo(homePage(), marker_home);
    } else if (word == "book") {
        goTo(socialPage(), marker_score);
    } else if (word == "info") {
        goTo(infoPage(), marker_info);
    } else if (word == "load") {
        // With `loadlevel` 3 this is "ressources/level_3", set before the state that asks for the
        // load.
        game = "ressources/level_" + std::to_string(loadlevel);
        APPSTATE = AppState::HOME_LOAD;
    } else if (word == "score" || word == "invite") {
        // Both buttons stop taking presses, whichever was chosen, and the chosen one is also made
        // invisible. The return branch puts them back.
        if (BTN_invite) BTN_invite->takesPresses = false;
        if (BTN_score) BTN_score->takesPresses = false;
        Actor* pressed = word == "score" ? BTN_score : BTN_invite;
        if (pressed) pressed->alpha = 0;
        writePanelRect();
        APPSTATE = word == "score" ? AppState::HOME_WEB_SCORE : AppState::HOME_WEB_INVITE;
    } else if (word == "return") {
        for (Actor* b : {BTN_score, BTN_invite}) {
            if (!b) continue;
            b->takesPresses = true;
            b->alpha = 1;
        }
        APPSTATE = AppState::HOME_WEB_CLOSE;
        goTo(levelPage(), marker_play);
    } else if (word == "logo") {
        goTo({BTN_return}, marker_score);
        // Must follow goTo(), which clears `_isNext`. The state is then raised by panCamera() when
        // the camera arrives, not at once as in the score and invite branches.
        _isNext = AppState::HOME_WEB;
    } else if (word == "reset") {
        // Input is disarmed before the reset is requested; Resume() can arm the same page again.
        Pause();
        APPSTATE = AppState::HOME_RESET;
    } else if (word == "home") {
        APPSTATE = AppState::HOME_EXIT;
    }
}

void HomeScreen::SetLevel(int n) {
    // The level number takes both digits, so neither is written when one is missing.
    if (numA && numB) writeLevelNumber(*numA, *numB, n);
    // A level without a record, like a missing save record, shows 0 for clock and score.
    const LevelRecord* level = mydat ? mydat->levelRecord(n) : nullptr;
    writeNumber(clock, level ? level->clock : 0);
    writeNumber(score, level ? level->score : 0);
}

// ---------------------------------------------------------------------------------------------
// Music, pause, resume and end

void HomeScreen::armSpeaker(bool on) {
    if (!speaker) return;
    if (on) {
        // The handler captures the screen, so it must be taken off before the screen goes. It
        // reacts to the press and ignores other pointer events.
        speaker->onPointer = [this](const PointerEvent& e) {
            if (e.kind == PointerEvent::Kind::Down) musicPlayer();
        };
    } else {
        speaker->onPointer = nullptr;
    }
}

void HomeScreen::musicPlayer() {
    // A press in a frame that already holds a request would overwrite it: it waits for play.
    if (!mydat || !speaker || APPSTATE != AppState::GAME_PLAY) return;
    if (mydat->music) {
        mydat->music = false;
        speaker->current = 0;
        speaker->playhead = 0;
        speaker->zstp = &speaker->IDL;
        speaker->showIdleFrame(0);
    } else {
        mydat->music = true;
        speaker->playhead = 1;
    }
    // The flag in the record has already been switched when this request goes out.
    APPSTATE = AppState::MUSIC_SET;
}

void HomeScreen::Pause() {
    if (!setupDone_) return;
    armSpeaker(false);
    // Passes false where End() passes true, because Resume() needs the list to still be there to
    // arm it again.
    buttons_.Listeners_Clear(false);
}

void HomeScreen::Resume() {
    if (!setupDone_) return;
    armSpeaker(true);
    buttons_.Listeners_Set(buttons_.Listeners());
}

// Unlike Pause() this also works before set-up is done. It lets go of the map stage and the cached
// frames, and `ended_` keeps the destructor from clearing the buttons a second time.
void HomeScreen::End() {
    armSpeaker(false);
    buttons_.Listeners_Clear(true);
    stage_.release();
    if (scene) scene->releaseCache();
    ended_ = true;
}

// ---------------------------------------------------------------------------------------------
// What a player sees

namespace {

// Keeps order and null entries; the actors become const, so a viewer can read them but not change
// them.
std::vector<const Actor*> seen(const std::vector<Actor*>& actors) {
    return {actors.begin(), actors.end()};
}

}  // namespace

// The numbers, lists and pending state are copies of this moment, while the pointers lead to the
// screen's own objects and must not outlive them.
HomeView HomeScreen::view() const {
    return {.setupDone = setupDone_,
            .scene = scene.get(),
            .stage = &stage_,
            .screenRect = screenRect(),
            .sky = sky,
            .map_map = map_map,
            .barrier = barrier,
            .marker_home = marker_home,
            .marker_play = marker_play,
            .marker_info = marker_info,
            .marker_score = marker_score,
            .marker_book = marker_book,
            ._isMoving = _isMoving,
            ._isNext = _isNext,
            .loadlevel = loadlevel,
            .numA = numA,
            .numB = numB,
            .clock = seen(clock),
            .score = seen(score),
            .total = seen(total),
            .BTN_play = BTN_play,
            .BTN_info = BTN_info,
            .BTN_home = BTN_home,
            .BTN_load = BTN_load,
            .BTN_plus = BTN_plus,
            .BTN_minus = BTN_minus,
            .BTN_back_1 = BTN_back_1,
            .BTN_book = BTN_book,
            .BTN_return = BTN_return,
            .BTN_score = BTN_score,
            .BTN_invite = BTN_invite,
            .BTN_logo = BTN_logo,
            .BTN_reset = BTN_reset,
            .BTN_back_3 = BTN_back_3,
            .speaker = speaker,
            .Listeners = seen(buttons_.Listeners()),
            .BTN_rec = buttons_.BTN_rec()};
}

// ---------------------------------------------------------------------------------------------
// Registries the actors reach

void HomeScreen::appendMobile(Actor& actor) {
    // Without a scene there is no registry to join, and the call does nothing; queueRemoval()
    // behaves the same way.
    if (scene) scene->appendMobile(actor);
}

void HomeScreen::queueRemoval(Registry registry, Actor& actor) {
    if (scene) scene->queueRemoval(registry, actor);
}

}  // namespace wh
