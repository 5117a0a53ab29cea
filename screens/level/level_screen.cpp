/*
 * Takes a level from its first frame into play and on through pause and end. The start step makes
 * the sounds and the scene, Register and Render hand the content to that scene, and Setup builds
 * the map, panels and steering before play begins; each step moves APPSTATE on. A button press
 * arrives in two halves: `pressed` acts on the word at once, and BTN_end takes the recorded word
 * and switches panels or APPSTATE. SCREENSTATE is true while play is held, and Resume reads it to
 * decide whether the clock and steering restart, so it must be set before that call.
 */
#include "screens/level/level_screen.h"

#include <algorithm>
#include <cmath>

#include "actors/digit_row.h"
#include "game/save_record.h"
#include "levels/level_catalogue.h"
#include "levels/level_instances.h"
#include "runtime/device/device.h"
#include "scene/placement.h"
#include "scene/scene_options.h"
#include "scene/screen_stage.h"

namespace wh {

// Built once and shared by reference. hazardSoundsFor walks it to put the listed names in table
// order, and `start` uses it to turn a library name into a field; both ignore a listed name that
// has no row here.
const std::vector<HazardSound>& hazardSounds() {
    static const std::vector<HazardSound> all = {{"TeethChomp", SoundField::teethchomp},
                                                 {"DogWhimper", SoundField::dogwhimper},
                                                 {"WolfBark", SoundField::wolfbark},
                                                 {"LightningStorm", SoundField::lightningstorm},
                                                 {"Fuse", SoundField::fuse}};
    return all;
}

// The ticker takes its timer from the member `services_`, because the parameter has already been
// moved from; this needs `services_` to stay declared before `ticker_` in the class. The button
// lambdas ask control() each time they run, so the save record may arrive after construction.
LevelScreen::LevelScreen(std::unique_ptr<Container> content, SymbolLibrary& library,
                         SoundSource sounds, std::vector<std::string> hazards,
                         LevelServices services)
    : library_(library),
      soundSource_(std::move(sounds)),
      hazards_(std::move(hazards)),
      services_(std::move(services)),
      buttons_([this](Actor&, const std::string& word) { pressed(word); },
               [this]() -> std::optional<PointerEvent::Source> {
                   // Buttons take touches in the touch mode and the mouse in the others.
                   return control() == ControlMode::touch ? PointerEvent::Source::Touch
                                                          : PointerEvent::Source::Mouse;
               }),
      ticker_(services_.timer) {
    if (!services_.drawer) services_.drawer = rendererDrawer();
    // Taking child 0 until none is left keeps the stacking order; a rising index would skip
    // children as the list shrinks.
    if (content) {
        while (content->numChildren() > 0) addChild(content->removeChildAt(0));
    }
    // The lookup must follow the move above, since it searches this screen's own children.
    // `complete_` is settled here once, and Setup relies on it before using the named actors
    // without null checks.
    findNamed();
    complete_ = missingInstances(*this).empty();
}

LevelScreen::~LevelScreen() = default;

// The listed sounds come first in table order, then those the placed actors call for. `add` drops
// repeats, so a listed Fuse plus a placed bomb, which needs Fuse and DogWhimper, gives Fuse,
// DogWhimper.
std::vector<std::string> LevelScreen::hazardSoundsFor(const Container& content,
                                                      const std::vector<std::string>& listed) {
    std::vector<std::string> out;
    auto add = [&out](const std::string& name) {
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    };
    for (const HazardSound& h : hazardSounds()) {
        if (std::find(listed.begin(), listed.end(), h.library) != listed.end()) add(h.library);
    }
    // Only direct children count; a hazard nested inside another container is not looked at.
    for (int i = 0; i < content.numChildren(); ++i) {
        auto* actor = dynamic_cast<const Actor*>(content.childAt(i));
        if (!actor) continue;
        for (const HazardNeeds& need : hazardNeeds()) {
            if (actor->prefix != need.kind) continue;
            for (const char* n : need.sounds) add(n);
        }
    }
    return out;
}

std::vector<std::string> LevelScreen::missingInstances(const Container& content) {
    // A plain instance may be any display object, while the others must be an Actor, so an object
    // with the right name but the wrong type is reported too.
    static const std::vector<NamedNeed> needs = [] {
        std::vector<NamedNeed> all;
        for (const LevelInstance& named : levelInstances())
            all.push_back({named.name, named.plain() ? anyObject : isA<Actor>});
        return all;
    }();
    std::vector<std::string> missing = missingNamed(content, needs);
    // Then the named shapes of the instances that are there.
    for (const LevelInstance& named : levelInstances()) {
        // An absent holder was already reported by name above, so its shapes are not listed as
        // well. A missing shape is reported as the holder's name, a dot and the shape's name.
        auto* holder = dynamic_cast<Container*>(content.getChildByName(named.name));
        for (const char* shape : named.shapes) {
            if (holder && !holder->getChildByName(shape))
                missing.push_back(std::string(named.name) + "." + shape);
        }
    }
    return missing;
}

// Null means either that the name is unknown or that the object under it is not an Actor.
Actor* LevelScreen::actorNamed(std::string_view instance) const {
    return dynamic_cast<Actor*>(objectNamed(instance));
}

// Reads only the map filled at construction, not the live child list, so an object is still found
// after it moves into a panel group.
DisplayObject* LevelScreen::objectNamed(std::string_view instance) const {
    auto it = named_.find(instance);
    return it == named_.end() ? nullptr : it->second;
}

const Actor* LevelScreen::named(std::string_view instance) const {
    return actorNamed(instance);
}

const DisplayObject* LevelScreen::namedObject(std::string_view instance) const {
    return objectNamed(instance);
}

LevelView LevelScreen::view() const {
    // Designated initializers must follow the member order of LevelView, so a new field goes in
    // the same place in both. The scene is null before `start`, and the panels are null before
    // Setup.
    return {.level = level_,
            .hero = hero_,
            .Glued = Glued_,
            .heart = heart_,
            .healthbar = healthbar,
            .SCREENSTATE = SCREENSTATE,
            ._isDead = _isDead,
            ._isWon = _isWon,
            ._isCollecting = _isCollecting,
            .panels = {hud_, hud_pause, hud_score, hud_game},
            .clock = &ticker_,
            .steering = &steering_,
            .buttons = &buttons_,
            .stage = &stage_,
            .scene = scene_.get(),
            .barrier = barrier_,
            .borders = borders_,
            .goal = goal_,
            .createdSounds = &createdSounds};
}

void LevelScreen::findNamed() {
    // Only names in the levelInstances() table enter the map. An actor looked up below whose name
    // is not in that table stays null even if the content places it.
    for (const LevelInstance& n : levelInstances()) {
        if (DisplayObject* o = getChildByName(n.name)) named_[n.name] = o;
    }
    ticker_.setDigits(
        {actorNamed("clock0"), actorNamed("clock1"), actorNamed("clock2"), actorNamed("clock3")});
    scoreRow_ = {actorNamed("score0"), actorNamed("score1"), actorNamed("score2"),
                 actorNamed("score3")};
    hero_ = actorNamed("hero");
    heart_ = actorNamed("heart");
    dpad_ = actorNamed("dpad");
    health_ = actorNamed("health");
    life_ = actorNamed("life");
    clock_ = actorNamed("clock");
    btn_action_ = actorNamed("btn_action");
    btn_gear_ = actorNamed("btn_gear");
    btn_play_ = actorNamed("btn_play");
    btn_replay_ = actorNamed("btn_replay");
    btn_home_ = actorNamed("btn_home");
    no_play_ = actorNamed("no_play");
    barrier_ = getChildByName("barrier");
    // These shapes are children of the barrier, not of the screen, so they stay null when the
    // barrier is absent or is not a container.
    if (auto* b = dynamic_cast<Container*>(barrier_)) {
        borders_ = b->getChildByName("borders");
        goal_ = b->getChildByName("goal");
        air_ = b->getChildByName("air");
    }
}

void LevelScreen::trace(const std::string& text) const {
    if (services_.trace) services_.trace->line(text);
}

// Arrow keys are the fallback both before a record is handed over and when the record names no
// mode.
ControlMode LevelScreen::control() const {
    return mydat && mydat->control ? *mydat->control : ControlMode::keys;
}

// ---- the first frame ----

void LevelScreen::start() {
    auto make = [this](const char* soundName) {
        // The name is recorded before the sound is asked for, so it appears in the list even when
        // the library has none and the field ends up null.
        createdSounds.emplace_back(soundName);
        std::shared_ptr<Sound> s = soundSource_ ? soundSource_(soundName) : nullptr;
        if (!s) trace(std::string("level: the library has no sound ") + soundName);
        return s;
    };
    buttonHit = make("ButtonHit");
    blip = make("Blip");
    sheepblah = make("SheepBlah");
    magicchime = make("MagicChime");
    explosion = make("Explode");
    // Channel 0 stands for "nothing playing" throughout; startLoop refuses to start on any other
    // value.
    ticktock = 0;
    ticktockloop = make("TickTock");
    footsteps = 0;
    footstepsloop = make("FootSteps");
    buttons_.setClick(buttonHit);

    APPSTATE = AppState::GAME_REGISTER;
    SCREENSTATE = true;
    scene_ = std::make_unique<Scene>(SceneOptions::level(), mydat ? mydat->scales : 1.0,
                                     services_.drawer);
    buttons_.keep({});
    stage_.xmap = stage_.ymap = 0;
    stage_.zmap = {0, 0};
    Glued_ = nullptr;
    _isDead = _isCollecting = _isWon = false;
    ticker_.clear();
    steering_.touchID.reset();

    // Last, the level's own hazard sounds, as its package lists them: the level number handed
    // over plays no part in them.
    for (const std::string& listed : hazards_) {
        for (const HazardSound& h : hazardSounds()) {
            // The outer loop follows the package's order, so that is the order of creation. The
            // `contains` test makes a name listed twice create its sound once.
            if (listed == h.library && !hazardFields.contains(h.field))
                hazardFields[h.field] = make(h.library);
        }
    }
}

// ---- set-up ----

void LevelScreen::Register() {
    if (!scene_) start();
    // A request that does not parse as a level number becomes level 0.
    level_ = parseLevelNumber(req).value_or(0);
    // Read again because the record may not have been there when `start` fell back to 1.0.
    scene_->scales = mydat ? mydat->scales : 1.0;
    scene_->host = this;
    scene_->random = services_.random;
    scene_->hero = hero_;
    scene_->Register(*this, library_);
    APPSTATE = AppState::GAME_RENDER;
}

void LevelScreen::Render() {
    scene_->Render(library_);
    APPSTATE = AppState::GAME_SETUP;
}

// Each object is taken from whatever parent it has now and appended, so later names lie above
// earlier ones. Names that are not found are skipped without a trace.
void LevelScreen::moveInto(Container& group, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        DisplayObject* o = objectNamed(n);
        if (!o || !o->parent()) continue;
        group.addChild(o->parent()->removeChild(o));
    }
}

// The order matters: pinToScreenEdge needs the screen rectangle from buildMapStage, stackDisplays
// needs the groups from buildPanels, and beginPlay attaches the steering, so its parts must be set
// by then. `setupDone_` turns a second call into a no-op.
void LevelScreen::Setup() {
    // The shell hands the record over first; content without the level's instances is refused
    // by the package factory and never set up.
    if (!mydat || !scene_ || setupDone_ || !complete_) return;
    const SaveRecord& rec = *mydat;
    scene_->placeAndInit(*this, static_cast<int>(rec.centerX), static_cast<int>(rec.centerY));
    buildMapStage(rec);
    holdFixedActors();
    buildPanels();
    pinToScreenEdge(rec.scales);
    setStartingValues();
    stackDisplays();
    setUpSteering();
    beginPlay();
}

void LevelScreen::buildMapStage(const SaveRecord& rec) {
    stage_.addScreenRect(*this, {rec.stageW, rec.stageH, rec.screenW, rec.screenH});
    const Extent shapes = stage_.placeBarrier(*this, barrier_, rec.scales);
    stage_.drawMap(*this, objectNamed("map_map"), rec.scales, shapes,
                   {.opaque = true, .smoothing = true, .sizedByArt = true}, services_.drawer);
    // From here on a lookup of this name gives null instead of the old pointer.
    named_.erase("map_map");
    // The scroll limits come from the size of the drawn bitmap, so they can only be set after
    // drawMap.
    stage_.setScrollBounds(stage_.map_bmd->width(), stage_.map_bmd->height());
}

void LevelScreen::holdFixedActors() {
    // Displays and buttons neither scroll nor are culled; the spare heart waits for a knock-out.
    scene_->takeFixedOutOfMain();
    // Only the registry entries go; the heart remains a child of the screen and `heart_` stays
    // valid.
    for (auto* list : {&scene_->reg_dynamic, &scene_->reg_mobile, &scene_->reg_}) {
        std::erase(*list, heart_);
    }
    heart_->visible = false;
}

// The parent owns the group and the returned pointer is borrowed. It stays valid when
// stackDisplays moves the group under `hud_`, because only the ownership changes hands.
Container* LevelScreen::addGroup(const char* groupName) {
    auto group = std::make_unique<Container>();
    group->name = groupName;
    return addChild(std::move(group));
}

void LevelScreen::buildPanels() {
    hud_pause = addGroup("hud_pause");
    moveInto(*hud_pause,
             {"ico_pausebg", "btn_home", "btn_replay", "btn_play", "ico_pause", "no_play"});
    no_play_->visible = false;
    hud_pause->visible = false;
    hud_score = addGroup("hud_score");
    moveInto(*hud_score, {"ico_scorebg", "score0", "score1", "score2", "score3", "ico_score"});
    hud_score->visible = false;
    // Left empty for now: stackDisplays fills it once pinToScreenEdge has moved the icons.
    hud_game = addGroup("hud_game");
}

void LevelScreen::pinToScreenEdge(double scales) {
    // The life icon keeps its distance from the device screen's left edge; the health digit
    // follows it and the buttons on the right move as far the other way.
    const int x0 = static_cast<int>(life_->x);
    // With the rectangle at x 0, an icon 30 wide and a scale of 1, the icon lands at 0 + 15 + 10 =
    // 25. If it stood at 40, `d` is -15: the health digit moves 15 left and the right-hand buttons
    // 15 right. `x0` has to be read before this assignment.
    life_->x = stage_.square->x + std::ceil(life_->getBounds(this).width * 0.5) + 10 * scales;
    const int d = static_cast<int>(life_->x) - x0;
    health_->x += d;
    for (const char* n : {"btn_gear", "ico_gear", "btn_action", "ico_action"}) {
        if (DisplayObject* o = objectNamed(n)) o->x -= d;
    }
}

void LevelScreen::setStartingValues() {
    healthbar = 1;
    health_->showIdleFrame(1);
    const LevelRecord* levelRec = mydat->levelRecord(level_);
    // A level without a record starts with no time on the clock.
    ticker_.reset(levelRec ? levelRec->clock : 0);
}

void LevelScreen::stackDisplays() {
    moveInto(*hud_game, {"health", "life", "clock0", "clock1", "clock2", "clock3", "clock",
                         "btn_gear", "ico_gear", "btn_action", "ico_action"});
    hud_game->visible = false;
    // Added after everything else, so the panels lie above the map and the actors; within it
    // `hud_game` is on top of the other two.
    hud_ = addGroup("hud_");
    for (Container* group : {hud_pause, hud_score, hud_game}) {
        hud_->addChild(removeChild(group));
    }
}

void LevelScreen::setUpSteering() {
    dpad_->visible = false;
    // Steering may ask for footsteps repeatedly: startLoop ignores a request while the loop plays,
    // and stopLoop does nothing on an idle channel.
    auto footstepsLoop = [this](bool on) {
        if (on) {
            startLoop(footsteps, footstepsloop);
        } else {
            stopLoop(footsteps, footstepsloop);
        }
    };
    steering_.setUp({.input = services_.input,
                     .screen = this,
                     .surface = stage_.square,
                     .dpad = dpad_,
                     .hero = hero_,
                     .action = btn_action_,
                     .footsteps = footstepsLoop},
                    hero_->mob);
}

void LevelScreen::beginPlay() {
    // The flag, the button list and SCREENSTATE must all be set before Resume. Without the flag it
    // returns at once, it arms only the listed buttons, and with SCREENSTATE still true it would
    // leave the clock and steering off.
    setupDone_ = true;
    buttons_.keep({btn_action_, btn_gear_});
    SCREENSTATE = false;
    Resume();
    showInPlayDisplay();
    APPSTATE = AppState::GAME_PLAY;
}

void LevelScreen::showPausePanel() {
    hud_pause->visible = true;
    for (Actor* b : {btn_play_, btn_replay_, btn_home_}) b->playhead = 1;
}

void LevelScreen::showInPlayDisplay() {
    hud_game->visible = true;
    btn_gear_->playhead = 1;
    btn_action_->playhead = 1;
}

// ---- sounds ----

const Sound* LevelScreen::sound(SoundField field) const {
    switch (field) {
        case SoundField::buttonHit:
            return buttonHit.get();
        case SoundField::blip:
            return blip.get();
        case SoundField::sheepblah:
            return sheepblah.get();
        case SoundField::magicchime:
            return magicchime.get();
        case SoundField::explosion:
            return explosion.get();
        default:
            break;
    }
    // A hazard sound that was listed but could not be made is present here as null and returns
    // quietly, since `start` traced it. A field that is absent altogether is traced on the first
    // request only, so repeated requests do not flood the trace.
    auto it = hazardFields.find(field);
    if (it != hazardFields.end()) return it->second.get();
    if (std::find(missingFieldsTraced_.begin(), missingFieldsTraced_.end(), field) ==
        missingFieldsTraced_.end()) {
        missingFieldsTraced_.push_back(field);
        trace("level " + req + ": no sound field " + std::string(text(field)));
    }
    return nullptr;
}

void LevelScreen::startLoop(Channel& channel, const std::shared_ptr<Sound>& loop) {
    if (channel != 0 || !loop) return;  // one loop at a time on a channel
    channel = loop->playLooped();
}

void LevelScreen::stopLoop(Channel& channel, const std::shared_ptr<Sound>& loop) {
    if (channel != 0 && loop) loop->stop(channel);
    // Cleared even when there is no sound object, so a later startLoop is not blocked.
    channel = 0;
}

// ---- buttons ----

void LevelScreen::pressed(const std::string& word) {
    // "replay" and "home" have no branch here; they take effect in BTN_end alone.
    if (word == "action") {
        action();
    } else if (word == "gear") {
        SCREENSTATE = true;
        Pause();
        // Must come after Pause, which clears the buttons and would otherwise disarm these three.
        buttons_.Listeners_Set({btn_home_, btn_play_, btn_replay_});
    } else if (word == "play") {
        // With the score panel up or the dog lost, "play" means carry on to the next state, so the
        // in-play buttons are not put back.
        if (!hud_score->visible && !_isDead) {
            // Listed again unarmed: the resume at the end of the press arms them.
            buttons_.Listeners_Clear(true);
            buttons_.keep({btn_action_, btn_gear_});
        }
    }
}

void LevelScreen::BTN_end() {
    const std::optional<std::string> word = buttons_.takeRecord();
    if (!word) return;
    if (*word == "gear") {
        hud_game->visible = false;
        showPausePanel();
    } else if (*word == "play") {
        // This condition has to match the one in `pressed`, or the buttons would be swapped
        // without play resuming, or the reverse.
        if (!hud_score->visible && !_isDead) {
            showInPlayDisplay();
            hud_pause->visible = false;
            SCREENSTATE = false;
            Resume();
        } else {
            APPSTATE = AppState::GAME_CONTINUE;
        }
    } else if (*word == "replay") {
        APPSTATE = AppState::GAME_REPLAY;
    } else if (*word == "home") {
        APPSTATE = AppState::GAME_HOME;
    }
}

// ---- pause, resume, end ----

void LevelScreen::Pause() {
    // SCREENSTATE is left alone here. A pause during play keeps it false, so Resume restarts
    // everything; a pause while the pause panel is up keeps it true, so Resume only arms the
    // panel's buttons again.
    if (!setupDone_) return;
    buttons_.Listeners_Clear(false);
    ticker_.stop();
    stage_.square->takesPresses = false;
    dpad_->visible = false;
    steering_.detach();
    stopLoop(ticktock, ticktockloop);
    stopLoop(footsteps, footstepsloop);
}

void LevelScreen::Resume() {
    if (!setupDone_) return;
    // Arms whatever list is current: the in-play pair or the pause panel's three.
    buttons_.Listeners_Set(buttons_.Listeners());
    if (!SCREENSTATE) ticker_.start();
    // A fresh record forgets steps from before the pause, so the dog does not walk off on a key
    // whose release was missed.
    steering_.KEY = SteeringKey{};
    if (!SCREENSTATE) stage_.square->takesPresses = true;
    // Checked after the ticker has had its chance to start, so the sound plays only with a running
    // clock.
    if (ticker_._isTicking && !SCREENSTATE) startLoop(ticktock, ticktockloop);
    // The mode is read at each resume, so a control mode changed during the pause takes effect
    // now.
    if (!SCREENSTATE) steering_.attach(control());
}

// Pause returns early if Setup never finished, so the buttons are cleared separately first. The
// scene check covers a screen ended before its first frame.
void LevelScreen::End() {
    buttons_.Listeners_Clear(true);
    Pause();
    stage_.release();
    if (scene_) scene_->releaseCache();
}

// ---- test hooks ----

void LevelScreen::forTestSetSpareHeart(bool held) {
    healthbar = held ? 1 : 0;
    health_->showIdleFrame(healthbar);
}

void LevelScreen::forTestCountUp(int left) {
    ticker_.ticker_time = left;
    _isCollecting = true;
    SCREENSTATE = true;
}

// ---- digit rows ----

void LevelScreen::Clock_Set(int n) {
    ticker_.Clock_Set(n);
}
void LevelScreen::Score_Set(int n) {
    writeNumber(scoreRow_, n);
}

// ---- registries reached by actors ----

void LevelScreen::appendMobile(Actor& actor) {
    // Before `start` there is no scene, and requests from actors are dropped.
    if (scene_) scene_->appendMobile(actor);
}

void LevelScreen::queueRemoval(Registry registry, Actor& actor) {
    if (scene_) scene_->queueRemoval(registry, actor);
}

}  // namespace wh
