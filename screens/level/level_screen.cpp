#include "screens/level/level_screen.h"

#include <algorithm>
#include <cmath>

#include "actors/digit_row.h"
#include "game/save_record.h"
#include "runtime/device/device.h"
#include "scene/button_word.h"
#include "scene/placement.h"
#include "scene/scene_options.h"

namespace wh {

namespace {

// Every placed instance the screen finds by name.
const std::vector<const char*>& namedInstances() {
    static const std::vector<const char*> all = {
        "hero",       "heart",    "barrier",    "map_map",    "dpad",        "health",
        "life",       "clock0",   "clock1",     "clock2",     "clock3",      "clock",
        "btn_gear",   "ico_gear", "btn_action", "ico_action", "ico_pausebg", "btn_home",
        "btn_replay", "btn_play", "ico_pause",  "no_play",    "ico_scorebg", "score0",
        "score1",     "score2",   "score3",     "ico_score"};
    return all;
}

}  // namespace

const std::vector<HazardSound>& hazardSounds() {
    static const std::vector<HazardSound> all = {{"TeethChomp", SoundField::teethchomp},
                                                 {"DogWhimper", SoundField::dogwhimper},
                                                 {"WolfBark", SoundField::wolfbark},
                                                 {"LightningStorm", SoundField::lightningstorm},
                                                 {"Fuse", SoundField::fuse}};
    return all;
}

LevelScreen::LevelScreen(std::unique_ptr<Container> content, SymbolLibrary& library,
                         SoundSource sounds, std::vector<std::string> hazards,
                         LevelServices services)
    : library_(library),
      soundSource_(std::move(sounds)),
      hazards_(std::move(hazards)),
      services_(std::move(services)) {
    if (!services_.drawer) services_.drawer = rendererDrawer();
    if (content) {
        while (content->numChildren() > 0) addChild(content->removeChildAt(0));
    }
    findNamed();
    complete_ = missingInstances(*this).empty();
}

LevelScreen::~LevelScreen() = default;

std::vector<std::string> LevelScreen::hazardSoundsFor(const Container& content,
                                                      const std::vector<std::string>& listed) {
    static const std::vector<std::pair<const char*, std::vector<const char*>>> strikes = {
        {"Trap_", {"TeethChomp"}},
        {"Spikey_", {"DogWhimper"}},
        {"Wolf_", {"WolfBark"}},
        {"Cloud_", {"LightningStorm"}},
        {"Bomb_", {"Fuse", "DogWhimper"}}};
    std::vector<std::string> out;
    auto add = [&out](const std::string& name) {
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    };
    for (const HazardSound& h : hazardSounds()) {
        if (std::find(listed.begin(), listed.end(), h.library) != listed.end()) add(h.library);
    }
    for (int i = 0; i < content.numChildren(); ++i) {
        auto* actor = dynamic_cast<const Actor*>(content.childAt(i));
        if (!actor) continue;
        for (const auto& [prefix, names] : strikes) {
            if (actor->prefix != prefix) continue;
            for (const char* n : names) add(n);
        }
    }
    return out;
}

std::vector<std::string> LevelScreen::missingInstances(const Container& content) {
    std::vector<std::string> missing;
    for (const char* n : namedInstances()) {
        DisplayObject* o = content.getChildByName(n);
        const bool isPlain = std::string_view(n) == "barrier" || std::string_view(n) == "map_map";
        if (!o || (!isPlain && !dynamic_cast<Actor*>(o))) missing.emplace_back(n);
    }
    if (auto* b = dynamic_cast<Container*>(content.getChildByName("barrier"))) {
        for (const char* child : {"borders", "goal", "air"}) {
            if (!b->getChildByName(child)) missing.push_back(std::string("barrier.") + child);
        }
    }
    return missing;
}

Actor* LevelScreen::named(std::string_view instance) const {
    return dynamic_cast<Actor*>(namedObject(instance));
}

DisplayObject* LevelScreen::namedObject(std::string_view instance) const {
    auto it = named_.find(instance);
    return it == named_.end() ? nullptr : it->second;
}

void LevelScreen::findNamed() {
    for (const char* n : namedInstances()) {
        if (DisplayObject* o = getChildByName(n)) named_[n] = o;
    }
    clockRow_ = {named("clock0"), named("clock1"), named("clock2"), named("clock3")};
    scoreRow_ = {named("score0"), named("score1"), named("score2"), named("score3")};
    hero_ = named("hero");
    heart_ = named("heart");
    dpad_ = named("dpad");
    health_ = named("health");
    life_ = named("life");
    clock_ = named("clock");
    btn_action_ = named("btn_action");
    btn_gear_ = named("btn_gear");
    btn_play_ = named("btn_play");
    btn_replay_ = named("btn_replay");
    btn_home_ = named("btn_home");
    no_play_ = named("no_play");
    barrier_ = getChildByName("barrier");
    if (auto* b = dynamic_cast<Container*>(barrier_)) {
        borders_ = b->getChildByName("borders");
        goal_ = b->getChildByName("goal");
        air_ = b->getChildByName("air");
    }
}

void LevelScreen::trace(const std::string& text) const {
    if (services_.trace) services_.trace->line(text);
}

ControlMode LevelScreen::control() const {
    return mydat && mydat->control ? *mydat->control : ControlMode::keys;
}

int64_t LevelScreen::now() const {
    return services_.timer ? services_.timer->milliseconds() : 0;
}

// ---- the first frame ----

void LevelScreen::start() {
    auto make = [this](const char* soundName) {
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
    ticktock = 0;
    ticktockloop = make("TickTock");
    footsteps = 0;
    footstepsloop = make("FootSteps");

    APPSTATE = AppState::GAME_REGISTER;
    SCREENSTATE = true;
    scene_ = std::make_unique<Scene>(SceneOptions::level(), mydat ? mydat->scales : 1.0,
                                     services_.drawer);
    Listeners.clear();
    xmap = ymap = 0;
    zmap = {0, 0};
    Glued_ = nullptr;
    _isDead = _isCollecting = _isTicking = _isWon = false;
    ticker_score = 0;
    touchID.reset();

    for (const HazardSound& h : hazardSounds()) {
        if (std::find(hazards_.begin(), hazards_.end(), h.library) == hazards_.end()) continue;
        hazardFields[h.field] = make(h.library);
    }
}

// ---- set-up ----

void LevelScreen::Register() {
    if (!scene_) start();
    level_ = parseLevelNumber(req).value_or(0);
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

void LevelScreen::moveInto(Container& group, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        DisplayObject* o = namedObject(n);
        if (!o || !o->parent()) continue;
        group.addChild(o->parent()->removeChild(o));
    }
}

void LevelScreen::Setup() {
    // The shell hands the record over first; content without the level's instances is refused
    // by the package factory and never set up.
    if (!mydat || !scene_ || setupDone_ || !complete_) return;
    const SaveRecord& rec = *mydat;
    const double s = rec.scales;
    // 1. Generic placement and every actor's init.
    scene_->placeAndInit(*this, static_cast<int>(rec.centerX), static_cast<int>(rec.centerY));

    // 2. The device screen's rectangle: cull rectangle and input surface.
    auto sq = Shape::rectangle(0, 0, rec.screenW, rec.screenH, Paint::solid(0x00000000u));
    sq->name = "square";
    sq->x = roundHalfUp((rec.stageW - rec.screenW) * 0.5);
    sq->y = roundHalfUp((rec.stageH - rec.screenH) * 0.5);
    sq->takesPresses = false;
    square = addChildAt(std::move(sq), 0);

    // 3. The collision shapes, scaled and centred on the stage, hidden.
    scaleAroundPoint(*barrier_, s);
    const Rect bb = barrier_->getBounds(this);
    barrier_->x = roundHalfUp((rec.stageW - bb.width) * 0.5);
    barrier_->y = roundHalfUp((rec.stageH - bb.height) * 0.5);
    barrier_->visible = false;

    // 4. The map picture, drawn once into an opaque bitmap at the barrier's place.
    if (DisplayObject* art = namedObject("map_map")) {
        scaleAroundPoint(*art, s);
        const Rect mb = art->getBounds(this);
        const int w = std::max(1, static_cast<int>(mb.width));
        const int h = std::max(1, static_cast<int>(mb.height));
        map_bmd = std::make_shared<BitmapData>(w, h, false, 0xFFFFFFFFu);
        services_.drawer(*map_bmd, *art, Matrix::scaling(art->scaleX, art->scaleX), true);
        removeChild(art);
        named_.erase("map_map");
    } else {
        map_bmd = std::make_shared<BitmapData>(1, 1, false, 0xFFFFFFFFu);
    }
    auto picture = std::make_unique<Bitmap>(map_bmd, true);
    picture->name = "map";
    picture->x = barrier_->x;
    picture->y = barrier_->y;
    map = addChildAt(std::move(picture), 1);

    // 5. Scroll bounds of the map's top-left corner.
    map_xmax = static_cast<int>(square->x);
    map_ymax = static_cast<int>(square->y);
    map_xmin = -static_cast<int>(roundHalfUp(map_bmd->width() - rec.screenW - square->x));
    map_ymin = -static_cast<int>(roundHalfUp(map_bmd->height() - rec.screenH - square->y));

    // 6, 7. Displays and buttons neither scroll nor are culled; the spare heart is held.
    scene_->takeFixedOutOfMain();
    for (auto* list : {&scene_->reg_dynamic, &scene_->reg_mobile, &scene_->reg_}) {
        std::erase(*list, heart_);
    }
    heart_->visible = false;

    // 8-10. The panels.
    auto pause = std::make_unique<Container>();
    pause->name = "hud_pause";
    hud_pause = addChild(std::move(pause));
    moveInto(*hud_pause,
             {"ico_pausebg", "btn_home", "btn_replay", "btn_play", "ico_pause", "no_play"});
    no_play_->visible = false;
    hud_pause->visible = false;
    auto score = std::make_unique<Container>();
    score->name = "hud_score";
    hud_score = addChild(std::move(score));
    moveInto(*hud_score, {"ico_scorebg", "score0", "score1", "score2", "score3", "ico_score"});
    hud_score->visible = false;
    auto inPlay = std::make_unique<Container>();
    inPlay->name = "hud_game";
    hud_game = addChild(std::move(inPlay));

    // 11. The life icon keeps its distance from the device screen's left edge.
    const int x0 = static_cast<int>(life_->x);
    life_->x = square->x + std::ceil(life_->getBounds(this).width * 0.5) + 10 * s;
    const int d = static_cast<int>(life_->x) - x0;
    health_->x += d;
    for (const char* n : {"btn_gear", "ico_gear", "btn_action", "ico_action"}) {
        if (DisplayObject* o = namedObject(n)) o->x -= d;
    }

    // 12, 13. Starting values.
    healthbar = 1;
    health_->showIdleFrame(1);
    const LevelRecord* levelRec = mydat->levelRecord(level_);
    ticker_ceil = levelRec ? levelRec->clock : 0;
    ticker_current = ticker_ceil;
    timer = 0;
    clockRunning_ = false;
    Clock_Set(ticker_current);

    // 14, 15. The in-play display and the top layer.
    moveInto(*hud_game, {"health", "life", "clock0", "clock1", "clock2", "clock3", "clock",
                         "btn_gear", "ico_gear", "btn_action", "ico_action"});
    hud_game->visible = false;
    auto top = std::make_unique<Container>();
    top->name = "hud_";
    Container* layer = addChild(std::move(top));
    for (Container* group : {hud_pause, hud_score, hud_game}) {
        layer->addChild(removeChild(group));
    }
    hud_ = layer;

    // 16.
    dpad_->visible = false;
    speed = hero_->mob;

    // 17. Play begins.
    setupDone_ = true;
    Listeners = {btn_action_, btn_gear_};
    SCREENSTATE = false;
    Resume();
    hud_game->visible = true;
    btn_gear_->playhead = 1;
    btn_action_->playhead = 1;
    APPSTATE = AppState::GAME_PLAY;
}

// ---- sounds ----

const Sound* LevelScreen::sound(SoundField field) const {
    switch (field) {
        case SoundField::buttonHit: return buttonHit.get();
        case SoundField::blip: return blip.get();
        case SoundField::sheepblah: return sheepblah.get();
        case SoundField::magicchime: return magicchime.get();
        case SoundField::explosion: return explosion.get();
        default: break;
    }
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
    channel = 0;
}

// ---- the clock ----

void LevelScreen::stopClock() {
    if (!clockRunning_) return;
    timer = now() - timer;
    clockRunning_ = false;
}

void LevelScreen::startClock() {
    if (clockRunning_) return;
    timer = now() - timer;
    clockRunning_ = true;
}

// ---- buttons ----

void LevelScreen::arm(Actor& button) {
    const bool touchMode = control() == ControlMode::touch;
    button.onPointer = [this, &button, touchMode](const PointerEvent& e) {
        if (e.kind != PointerEvent::Kind::Down) return;
        const bool fromTouch = e.source == PointerEvent::Source::Touch;
        if (fromTouch != touchMode) return;
        BTN_start(button);
    };
}

void LevelScreen::disarm(Actor& button) {
    button.onPointer = nullptr;
}

void LevelScreen::Listeners_Set(std::vector<Actor*> buttons) {
    Listeners_Clear(true);
    Listeners.insert(Listeners.end(), buttons.begin(), buttons.end());
    for (Actor* b : Listeners) arm(*b);
}

void LevelScreen::Listeners_Clear(bool empty) {
    for (Actor* b : Listeners) disarm(*b);
    if (empty) Listeners.clear();
}

void LevelScreen::BTN_start(Actor& button) {
    button.current = 0;
    button.playhead = 1;
    if (buttonHit) buttonHit->play();
    BTN_rec = buttonActionWord(button.name);
    const std::string& word = *BTN_rec;
    if (word == "action") {
        action();
    } else if (word == "gear") {
        SCREENSTATE = true;
        Pause();
        Listeners_Set({btn_home_, btn_play_, btn_replay_});
    } else if (word == "play") {
        if (!hud_score->visible && !_isDead) {
            Listeners_Clear(true);
            Listeners = {btn_action_, btn_gear_};
        }
    }
}

void LevelScreen::BTN_end() {
    const std::optional<std::string> word = BTN_rec;
    BTN_rec.reset();
    if (!word) return;
    if (*word == "gear") {
        hud_game->visible = false;
        hud_pause->visible = true;
        for (Actor* b : {btn_play_, btn_replay_, btn_home_}) b->playhead = 1;
    } else if (*word == "play") {
        if (!hud_score->visible && !_isDead) {
            hud_game->visible = true;
            btn_gear_->playhead = 1;
            btn_action_->playhead = 1;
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
    if (!setupDone_) return;
    Listeners_Clear(false);
    stopClock();
    square->takesPresses = false;
    dpad_->visible = false;
    steeringOff();
    stopLoop(ticktock, ticktockloop);
    stopLoop(footsteps, footstepsloop);
}

void LevelScreen::Resume() {
    if (!setupDone_) return;
    Listeners_Set(Listeners);
    if (!SCREENSTATE) startClock();
    KEY = SteeringKey{};
    if (!SCREENSTATE) square->takesPresses = true;
    if (_isTicking && !SCREENSTATE) startLoop(ticktock, ticktockloop);
    if (!SCREENSTATE) steeringOn();
}

void LevelScreen::End() {
    Listeners_Clear(true);
    Pause();
    if (map_bmd) map_bmd->dispose();
    if (scene_) scene_->releaseCache();
}

// ---- digit rows ----

void LevelScreen::Clock_Set(int n) {
    writeNumber(clockRow_, n);
}
void LevelScreen::Score_Set(int n) {
    writeNumber(scoreRow_, n);
}

// ---- registries reached by actors ----

void LevelScreen::appendMobile(Actor& actor) {
    if (scene_) scene_->appendMobile(actor);
}

void LevelScreen::queueRemoval(Registry registry, Actor& actor) {
    if (scene_) scene_->queueRemoval(registry, actor);
}

}  // namespace wh
