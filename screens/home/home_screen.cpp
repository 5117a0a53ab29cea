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

namespace wh {

namespace {

int truncated(double v) {
    return static_cast<int>(v);  // toward zero
}

}  // namespace

HomeScreen::HomeScreen(const Library& library, Random* random)
    : HomeScreen(std::make_unique<PackageSymbols>(library), library.createStage(),
                 library.createSound("ButtonHit"), library.bitmap("Sky"), random) {}

HomeScreen::HomeScreen(std::unique_ptr<SymbolLibrary> symbols, std::unique_ptr<Container> stage,
                       std::shared_ptr<Sound> hit, std::shared_ptr<BitmapData> skyTile,
                       Random* random, FrameDrawer drawer)
    : buttonHit(std::move(hit)),
      symbols_(std::move(symbols)),
      skyTile_(std::move(skyTile)),
      random_(random),
      drawer_(std::move(drawer)) {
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
        armSpeaker(false);
        Listeners_Clear(true);
    }
}

void HomeScreen::takeStage(std::unique_ptr<Container> stage) {
    if (!stage) return;
    while (stage->numChildren() > 0) addChild(stage->removeChildAt(0));
    findNamed();
}

void HomeScreen::findNamed() {
    missing_.clear();
    auto object = [this](const char* n) -> DisplayObject* {
        DisplayObject* o = getChildByName(n);
        if (!o) missing_.push_back(n);
        return o;
    };
    auto actor = [this](const std::string& n) -> Actor* {
        auto* a = dynamic_cast<Actor*>(getChildByName(n));
        if (!a) missing_.push_back(n);
        return a;
    };
    map_map = dynamic_cast<Clip*>(object("map_map"));
    barrier = object("barrier");
    marker_home = object("marker_home");
    marker_play = object("marker_play");
    marker_info = object("marker_info");
    marker_score = object("marker_score");
    marker_book = object("marker_book");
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
    for (int i = 0; i < 6; ++i) total.push_back(actor("total" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) clock.push_back(actor("clock" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) score.push_back(actor("score" + std::to_string(i)));
    speaker = actor("speaker");
    // Markers are placeholders: never drawn, only their positions are read and moved.
    for (DisplayObject* m : {marker_home, marker_play, marker_info, marker_score, marker_book}) {
        if (m) m->visible = false;
    }
}

// ---------------------------------------------------------------------------------------------
// First frame and the scene pipeline

void HomeScreen::start() {
    const double scales = mydat ? mydat->scales : 1.0;
    scene = std::make_unique<Scene>(SceneOptions::home(), scales, drawer_);
    scene->host = this;
    scene->random = random_;
    ext = scene->ext;
    Listeners.clear();
    step = 0;
    xmap = ymap = 0;
    zmap = {0, 0};
    _isMoving = nullptr;
    _isNext.reset();
    BTN_rec.reset();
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
    if (!square) return Rect{0, 0, kStageWidth, kStageHeight};
    const int w = mydat ? mydat->screenW : kStageWidth;
    const int h = mydat ? mydat->screenH : kStageHeight;
    return Rect{square->x, square->y, static_cast<double>(w), static_cast<double>(h)};
}

void HomeScreen::Setup() {
    if (!scene) start();
    SaveRecord fallback;
    SaveRecord& rec = mydat ? *mydat : fallback;
    const double s = scene->scales;

    // 1. Generic placement about the design centre, then every actor's init.
    scene->placeAndInit(*this, truncated(rec.centerX), truncated(rec.centerY));

    // 2. The device screen's rectangle, clear, at the bottom.
    const double sx = roundHalfUp((rec.stageW - rec.screenW) / 2.0);
    const double sy = roundHalfUp((rec.stageH - rec.screenH) / 2.0);
    auto sq = Shape::rectangle(0, 0, rec.screenW, rec.screenH, Paint::solid(0x00000000));
    sq->name = "square";
    sq->x = sx;
    sq->y = sy;
    square = addChildAt(std::move(sq), 0);

    // 3. The sky: the same rectangle tiled with `Sky`, one tile pixel per stage unit.
    auto skyData = std::make_shared<BitmapData>(std::max(1, rec.screenW), std::max(1, rec.screenH));
    if (skyTile_ && skyTile_->width() > 0 && skyTile_->height() > 0) {
        fillTiled(*skyData,
                  Rect{0, 0, static_cast<double>(skyData->width()),
                       static_cast<double>(skyData->height())},
                  *skyTile_, Point{0, 0});
    }
    auto skyBitmap = std::make_unique<Bitmap>(std::move(skyData), false);
    skyBitmap->name = "sky";
    skyBitmap->x = sx;
    skyBitmap->y = sy;
    sky = addChildAt(std::move(skyBitmap), 0);

    // 4. The barrier at the display factor, centred on the design stage, hidden.
    double mapW = 0, mapH = 0;
    if (barrier) {
        scaleAroundPoint(*barrier, s);
        const Rect b = barrier->getBounds(this);
        mapW = b.width;
        mapH = b.height;
        barrier->x = roundHalfUp((rec.stageW - mapW) / 2.0);
        barrier->y = roundHalfUp((rec.stageH - mapH) / 2.0);
        barrier->visible = false;
    }

    // 5. The map art, drawn once into a clear bitmap of the barrier's size.
    map_bmd =
        std::make_shared<BitmapData>(std::max(1, truncated(mapW)), std::max(1, truncated(mapH)));
    if (map_map) {
        scaleAroundPoint(*map_map, s);
        const double k = map_map->scaleX;
        draw(*map_bmd, *map_map, Matrix::scaling(k, k), false);
        removeChild(map_map);
        map_map = nullptr;
    }
    auto mapBitmap = std::make_unique<Bitmap>(map_bmd, false);
    mapBitmap->name = "map";
    mapBitmap->x = barrier ? barrier->x : 0;
    mapBitmap->y = barrier ? barrier->y : 0;
    map = addChildAt(std::move(mapBitmap), 1);

    // 6. The camera's bounds: the map's edges never come inside the device screen.
    map_xmax = truncated(square->x);
    map_ymax = truncated(square->y);
    map_xmin = -truncated(roundHalfUp(mapW - rec.screenW - square->x));
    map_ymin = -truncated(roundHalfUp(mapH - rec.screenH - square->y));

    // 7. The speaker loops while music is on and rests on its first frame otherwise.
    if (speaker) {
        speaker->current = 1;
        speaker->zstp = &speaker->IDL;
        speaker->showIdleFrame(0);
        speaker->playhead = rec.music ? 1 : 0;
    }

    // 8. The chosen level starts at the newest unlocked one.
    loadlevel = std::clamp(rec.avail, 1, kLevelCount);
    SetLevel(loadlevel);
    if (loadlevel == 1) {
        if (BTN_minus) BTN_minus->alpha = 0;
        if (BTN_plus) BTN_plus->alpha = 0;
    }

    // 9. The total score.
    writeNumber(total, rec.score);

    // 10.-12. Pan to the home page, arm its buttons, play.
    moveTo(marker_home);
    Listeners = homePage();
    setupDone_ = true;
    Resume();
    APPSTATE = AppState::GAME_PLAY;
}

// ---------------------------------------------------------------------------------------------
// One frame

int HomeScreen::steppedLevel(int avail, int level, int stepBy) {
    const int n = level + stepBy;
    if (n > avail) return 1;
    if (n < 1) return avail;
    return n;
}

void HomeScreen::Engine() {
    if (!scene || !setupDone_) return;
    // 1. The pending level step.
    if (step != 0) {
        const int avail = mydat ? std::clamp(mydat->avail, 1, kLevelCount) : 1;
        loadlevel = steppedLevel(avail, loadlevel, step);
        step = 0;
        SetLevel(loadlevel);
    }
    // 2. Wanderers turn at the barrier; 3. the camera; 4. the wanderers move.
    turnWanderers();
    if (_isMoving) panCamera();
    const size_t n = scene->reg_mobile.size();
    for (size_t i = 0; i < n; ++i) {
        Actor* a = scene->reg_mobile[i];
        a->x += a->xstp;
        a->y += a->ystp;
    }
    // 5. The shared steps: culling, depth order, animation and the queued removals.
    scene->cull(screenRect());
    scene->depthOrder();
    scene->buildAnimate(true);
    scene->animationStep();
    scene->deferredRemoval();
}

void HomeScreen::turnWanderers() {
    if (!barrier) return;
    const size_t n = scene->reg_mobile.size();
    for (size_t i = 0; i < n; ++i) {
        Actor* a = scene->reg_mobile[i];
        const Point here = localToGlobal({a->x, a->y});
        if (!barrier->hitTestPoint(here.x, here.y, true)) continue;  // outside: keeps its step
        a->xstp = 0;
        a->ystp = 0;
        if (a->direct.empty()) continue;
        const DirectionStep& d =
            a->direct[static_cast<size_t>(a->pick(static_cast<int>(a->direct.size())))];
        const Point next = localToGlobal({a->x + d.x, a->y + d.y});
        if (barrier->hitTestPoint(next.x, next.y, true)) continue;  // stands still this frame
        a->xstp = d.x;
        a->ystp = d.y;
        if (d.q != a->qstp) a->mirror();
        a->qstp = d.q;
    }
}

void HomeScreen::moveTo(DisplayObject* marker) {
    _isMoving = marker;
}

void HomeScreen::panCamera() {
    if (!map) return;
    DisplayObject* target = _isMoving;
    xmap = truncated((map_xmax - target->x) * 0.2);
    ymap = truncated((map_ymax - target->y) * 0.2);
    scrollMap(*map, xmap, ymap,
              {.xmin = map_xmin, .xmax = map_xmax, .ymin = map_ymin, .ymax = map_ymax});

    // Everything on the map follows it by the barrier's change.
    const Point before =
        barrier ? Point{barrier->x, barrier->y} : Point{map->x - xmap, map->y - ymap};
    zmap = before;
    if (barrier) {
        barrier->x = map->x;
        barrier->y = map->y;
    }
    const double dx = map->x - zmap.x;
    const double dy = map->y - zmap.y;
    if (dx != 0 || dy != 0) {
        for (Actor* a : scene->reg_) {
            a->x += dx;
            a->y += dy;
        }
        for (DisplayObject* m :
             {marker_home, marker_play, marker_info, marker_score, marker_book}) {
            if (!m) continue;
            m->x += dx;
            m->y += dy;
        }
    }

    if (xmap == 0 && ymap == 0) {
        if (_isNext) {
            writeView();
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

void HomeScreen::arm(Actor* button) {
    if (!button) return;
    // Assigning the handler again leaves one handler.
    button->onPointer = [this, button](const PointerEvent& e) {
        if (e.kind == PointerEvent::Kind::Down) BTN_start(*button);
    };
}

void HomeScreen::disarm(Actor* button) {
    if (button) button->onPointer = nullptr;
}

void HomeScreen::Listeners_Set(std::vector<Actor*> buttons) {
    for (Actor* b : Listeners) disarm(b);
    Listeners = std::move(buttons);
    for (Actor* b : Listeners) arm(b);
}

void HomeScreen::Listeners_Clear(bool forget) {
    for (Actor* b : Listeners) disarm(b);
    if (forget) Listeners.clear();
}

void HomeScreen::BTN_start(Actor& button) {
    button.current = 0;
    button.playhead = 1;
    if (buttonHit) buttonHit->play();
    const std::string word = actionWord(button.name);
    BTN_rec = word;
    if (word == "plus") {
        step = 1;
    } else if (word == "minus") {
        step = -1;
    }
}

void HomeScreen::writeView() {
    if (!mydat || !marker_book) return;
    mydat->view = ViewRect{marker_book->x, marker_book->y,
                           static_cast<double>(truncated(340 * mydat->scales)),
                           static_cast<double>(truncated(240 * mydat->scales))};
}

void HomeScreen::BTN_end() {
    if (!BTN_rec) return;
    const std::string word = *BTN_rec;
    BTN_rec.reset();
    // A release that moves the camera replaces any pending next state.
    auto goTo = [this](std::vector<Actor*> page, DisplayObject* marker) {
        Listeners_Set(std::move(page));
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
        game = "ressources/level_" + std::to_string(loadlevel);
        APPSTATE = AppState::HOME_LOAD;
    } else if (word == "score" || word == "invite") {
        if (BTN_invite) BTN_invite->takesPresses = false;
        if (BTN_score) BTN_score->takesPresses = false;
        Actor* pressed = word == "score" ? BTN_score : BTN_invite;
        if (pressed) pressed->alpha = 0;
        writeView();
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
        _isNext = AppState::HOME_WEB;
    } else if (word == "reset") {
        Pause();
        APPSTATE = AppState::HOME_RESET;
    } else if (word == "home") {
        APPSTATE = AppState::HOME_EXIT;
    }
}

void HomeScreen::SetLevel(int n) {
    if (numA && numB) writeLevelNumber(*numA, *numB, n);
    const LevelRecord* level = mydat ? mydat->levelRecord(n) : nullptr;
    writeNumber(clock, level ? level->clock : 0);
    writeNumber(score, level ? level->score : 0);
}

// ---------------------------------------------------------------------------------------------
// Music, pause, resume and end

void HomeScreen::armSpeaker(bool on) {
    if (!speaker) return;
    if (on) {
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
    APPSTATE = AppState::MUSIC_SET;
}

void HomeScreen::Pause() {
    if (!setupDone_) return;
    armSpeaker(false);
    Listeners_Clear(false);
}

void HomeScreen::Resume() {
    if (!setupDone_) return;
    armSpeaker(true);
    Listeners_Set(Listeners);
}

void HomeScreen::End() {
    armSpeaker(false);
    Listeners_Clear(true);
    if (map_bmd) map_bmd->dispose();
    if (scene) scene->releaseCache();
    ended_ = true;
}

// ---------------------------------------------------------------------------------------------
// Registries the actors reach

void HomeScreen::appendMobile(Actor& actor) {
    if (scene) scene->appendMobile(actor);
}

void HomeScreen::queueRemoval(Registry registry, Actor& actor) {
    if (scene) scene->queueRemoval(registry, actor);
}

}  // namespace wh
