/*
 * Runs the quiz from the first question to the end panel. Register, Render and Setup prepare the
 * scene in that order; Setup then regroups the named instances into panels, arms the answers and
 * asks the first question. From there Engine advances each frame: the clock while the quiz is
 * open, then the count-up of the score, with the scene's animation running throughout. The phases
 * are kept by setupDone_, quizEnded_ and _isCollecting, while APPSTATE names the next step for
 * whoever drives the screen. The save record in mydat is changed in place by the answers and by
 * the final score.
 */
#include "screens/trivia/trivia_screen.h"

#include <algorithm>

#include "actors/digit_row.h"
#include "actors/question_panel.h"
#include "game/save_record.h"
#include "runtime/device/device.h"
#include "runtime/display/text_field.h"
#include "scene/map_stage.h"
#include "scene/placement.h"
#include "scene/scene_options.h"
#include "scene/tiled_sky.h"
#include "screens/trivia/trivia_content.h"

namespace wh {

// quiz_ keeps a reference to the bank, so it is given the member `trivia` and not the `bank`
// parameter, which is moved from and gone after construction.
TriviaScreen::TriviaScreen(std::unique_ptr<Container> content,
                           std::unique_ptr<SymbolLibrary> symbols, TriviaLibrary library,
                           std::vector<Question> bank, TriviaServices services)
    : buttonHit(std::move(library.buttonHit)),
      magicchime(std::move(library.magicChime)),
      ticktockloop(std::move(library.tickTock)),
      trivia(std::move(bank)),
      symbols_(std::move(symbols)),
      skyTile_(std::move(library.sky)),
      services_(std::move(services)),
      // The answers act at the press in every control mode: every mode delivers the mouse's
      // presses (the first finger acts as the mouse), so only those count, once each.
      buttons_([this](Actor&, const std::string& word) { pressed(word); },
               [] { return std::optional<PointerEvent::Source>(PointerEvent::Source::Mouse); }),
      ticker_(services_.timer),
      quiz_(trivia) {
    if (!services_.drawer) services_.drawer = rendererDrawer();
    buttons_.setClick(buttonHit);
    if (content) {
        while (content->numChildren() > 0) addChild(content->removeChildAt(0));
    }
    // The check runs after the children have moved in, since it looks at the screen itself; its
    // result decides whether Setup does anything.
    complete_ = triviaStageFaults(*this).empty();
    findNamed();
}

TriviaScreen::~TriviaScreen() {
    // The buttons' handlers point back at the screen; drop them before the children go.
    if (!ended_) buttons_.Listeners_Clear(true);
}

Actor* TriviaScreen::named(std::string_view instance) const {
    auto it = named_.find(instance);
    return it == named_.end() ? nullptr : it->second;
}

TextField* TriviaScreen::output() const {
    return ico_screen_ ? ico_screen_->output() : nullptr;
}

// Collects the instances while they are still the screen's own children. The pointers stay good
// when moveInto later shifts them into panels, because ownership moves and the objects do not. An
// instance that is missing or no Actor leaves its pointer null.
void TriviaScreen::findNamed() {
    for (const auto& instance : triviaInstances()) {
        if (auto* actor = dynamic_cast<Actor*>(getChildByName(instance.first)))
            named_[instance.first] = actor;
    }
    ico_screen_ = dynamic_cast<Screen_*>(named("ico_screen"));
    btn_a_ = named("btn_a");
    btn_b_ = named("btn_b");
    btn_c_ = named("btn_c");
    mov_true_ = named("mov_true");
    mov_false_ = named("mov_false");
    clock_ = named("clock");
    btn_play_ = named("btn_play");
    btn_home_ = named("btn_home");
    ticker_.setDigits({named("clock0"), named("clock1"), named("clock2"), named("clock3")});
    scoreRow_ = {named("score0"), named("score1"), named("score2"), named("score3")};
}

void TriviaScreen::trace(const std::string& text) const {
    if (services_.trace) services_.trace->line(text);
}

// ---- the first frame and the pipeline ----

void TriviaScreen::start() {
    // Register and Render both come here when no scene exists yet, so either may be the first
    // call.
    ticktock = 0;
    APPSTATE = AppState::GAME_REGISTER;
    scene_ = std::make_unique<Scene>(SceneOptions::trivia(), mydat ? mydat->scales : 1.0,
                                     services_.drawer);
    buttons_.keep({});
    quiz_.ans_count.clear();
    _isCollecting = false;
    ticker_.clear();
}

void TriviaScreen::Register() {
    if (!scene_) start();
    level_ = parseLevelNumber(req).value_or(0);
    scene_->scales = mydat ? mydat->scales : 1.0;
    scene_->host = this;
    scene_->random = services_.random;
    scene_->Register(*this, *symbols_);
    APPSTATE = AppState::GAME_RENDER;
}

void TriviaScreen::Render() {
    if (!scene_) start();
    scene_->Render(*symbols_);
    APPSTATE = AppState::GAME_SETUP;
}

// ---- set-up ----

void TriviaScreen::Setup() {
    // Content without the quiz's instances is refused by the package factory and never set up.
    if (!mydat || !scene_ || setupDone_ || !complete_) return;
    const SaveRecord& rec = *mydat;
    // The order matters: the map is raised above the children present now, the panels are added
    // over it, and the clock needs hud_game, which buildPanels makes.
    scene_->placeAndInit(*this, static_cast<int>(rec.centerX), static_cast<int>(rec.centerY));
    drawMapOverTheStage(rec);
    sky = addTiledSky(*this, skyTile_.get(), {rec.stageW, rec.stageH, rec.screenW, rec.screenH});
    scene_->takeFixedOutOfMain();
    buildPanels(rec.scales);
    setUpClock();
    beginQuiz();
}

void TriviaScreen::drawMapOverTheStage(const SaveRecord& rec) {
    // The backdrop is drawn once into a clear picture of the art's size, centred on the design
    // stage, above the screen's children as they stand now.
    MapStage stage;
    stage.drawMap(*this, getChildByName("map_map"), rec.scales, {},
                  {.opaque = false, .smoothing = false, .sizedByArt = true}, services_.drawer);
    map_bmd = stage.map_bmd;
    map = stage.map;
    // Half the difference centres the picture: on a stage 1200 wide, one 1000 wide lands at x =
    // 100, and one 1400 wide at -100, overhanging equally on both sides.
    map->x = roundHalfUp((rec.stageW - map_bmd->width()) * 0.5);
    map->y = roundHalfUp((rec.stageH - map_bmd->height()) * 0.5);
    setChildIndex(map, numChildren() - 1);
}

Container* TriviaScreen::addGroup(const char* groupName) {
    auto group = std::make_unique<Container>();
    group->name = groupName;
    return addChild(std::move(group));
}

// Moves the named children in the order given, which becomes their stacking order with the last on
// top. Names that are not found are skipped.
void TriviaScreen::moveInto(Container& group, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        DisplayObject* o = getChildByName(n);
        if (!o || !o->parent()) continue;
        group.addChild(o->parent()->removeChild(o));
    }
}

void TriviaScreen::buildPanels(double scales) {
    hud_pause = addGroup("hud_pause");
    moveInto(*hud_pause, {"ico_pausebg", "btn_home", "btn_play", "ico_pause"});
    hud_pause->visible = false;
    hud_score = addGroup("hud_score");
    moveInto(*hud_score, {"ico_scorebg", "score0", "score1", "score2", "score3", "ico_score"});
    hud_score->visible = false;
    hud_screen = addGroup("hud_screen");
    moveInto(*hud_screen, {"btn_a", "btn_b", "btn_c", "ico_screen"});
    // The question stays above the panel's frames, at the panel's scale.
    scaleAroundPoint(*output(), scales);
    ico_screen_->raiseOutput();
    moveInto(*hud_screen, {"mov_true", "mov_false"});
    mov_true_->visible = false;
    mov_false_->visible = false;
    hud_game = addGroup("hud_game");
}

void TriviaScreen::setUpClock() {
    ticker_.reset(kClockLimit);
    moveInto(*hud_game, {"clock0", "clock1", "clock2", "clock3", "clock"});
}

void TriviaScreen::beginQuiz() {
    // The clock starts here, so the shell's fade-in runs on the quiz's time.
    setupDone_ = true;
    buttons_.keep({btn_a_, btn_b_, btn_c_});
    // Resume and QA_set return at once unless setupDone_ is set, and Resume arms the list handed
    // to keep, so both steps have to come first.
    Resume();
    QA_set();
    APPSTATE = AppState::GAME_PLAY;
}

// ---- one frame ----

void TriviaScreen::Engine() {
    if (!setupDone_) return;
    if (!quizEnded_) {
        runClock();
    } else if (_isCollecting) {
        countUp();
    }
    scene_->buildAnimate(false);
    scene_->animationStep();
    scene_->deferredRemoval();
}

void TriviaScreen::runClock() {
    ticker_.read();
    const int left = ticker_.ticker_current;
    // _isTicking remembers which side of the limit the clock was on, so the wobble and the sound
    // start or stop at the crossing and not on each frame.
    if (left <= kClockLimit && !ticker_._isTicking) {
        ticker_._isTicking = true;
        clock_->playhead = 1;
        startTicking();
    } else if (ticker_._isTicking && left > kClockLimit) {
        // A right answer lifted the clock above ten seconds: the wobble stops where it is.
        clock_->playhead = 0;
        stopTicking();
        ticker_._isTicking = false;
    }
    if (left <= 0) {
        // The reading may already be below zero when the frame comes, so the digits are set to 0
        // before the quiz ends.
        Clock_Set(0);
        QA_collect(true);
    }
}

void TriviaScreen::countUp() {
    // The icon goes on wobbling if it did; only the sound stops.
    ticker_._isTicking = false;
    stopTicking();
    // Each frame takes one step, and the digits follow ticker_score until no step is left.
    // showEndPanel then clears _isCollecting, which keeps Engine from coming here again.
    if (ticker_.countUpStep()) {
        Score_Set(ticker_.ticker_score);
    } else {
        showEndPanel();
    }
}

void TriviaScreen::showEndPanel() {
    hud_pause->visible = true;
    _isCollecting = false;
    // Each plays its press animation once while the panel comes up; a press meanwhile is
    // carried out when the first of them runs back.
    btn_play_->playhead = 1;
    btn_home_->playhead = 1;
}

// ---- the quiz ----

void TriviaScreen::QA_set() {
    if (quizEnded_ || !setupDone_) return;
    // ans_count grows with each judged answer, right or wrong, so the limit is on questions and
    // not on right answers.
    if (quiz_.ans_count.size() >= kQuestionsPerQuiz) {
        QA_collect(false);
        return;
    }
    // choose may clean or empty the record's list of answered questions. When it succeeds `qa`
    // names an entry of the bank, so shown() below is not null.
    if (!mydat || !quiz_.choose(mydat->trivia)) {
        trace("trivia: no question left to ask");
        QA_collect(false);
        return;
    }
    showQuestion(*quiz_.shown());
}

void TriviaScreen::showQuestion(const Question& question) {
    output()->text = question.txt;
    setAnswersEnabled(true);
    for (Actor* b : {btn_a_, btn_b_, btn_c_}) b->playhead = 1;
    ico_screen_->playhead = 1;
}

void TriviaScreen::QA_check(std::string_view letter) {
    if (quizEnded_ || !mydat) return;
    // The answers are closed before judging, so that a second press does not answer the same
    // question; showQuestion opens them again.
    setAnswersEnabled(false);
    output()->text.clear();
    if (quiz_.judge(letter, mydat->trivia)) {
        if (magicchime) magicchime->play();
        ticker_.gain(kBonusMilliseconds);
        playAnswer(*mov_true_);
    } else {
        playAnswer(*mov_false_);
    }
}

void TriviaScreen::playAnswer(Actor& movie) {
    // Rewinding lets a movie that has played for an earlier question run again from the start.
    movie.current = 0;
    movie.playhead = 1;
    movie.visible = true;
}

void TriviaScreen::QA_collect(bool timeOut) {
    if (quizEnded_) return;
    // Set first, so that a later call returns above and the time is scored once.
    quizEnded_ = true;
    setAnswersEnabled(false);
    output()->text.clear();
    _isCollecting = true;
    // After a timeout the reading can be below zero; it is made 0 before the count-up begins and
    // ticker_time is added to the scores.
    if (timeOut) ticker_.ticker_current = 0;
    ticker_.beginCountUp();
    // The records get the whole time at once; the count-up in later frames only writes digits.
    addToScores(ticker_.ticker_time);
    // Pause disarms the buttons, so the two of the end panel have to be armed after it.
    Pause();
    ticker_.stop();
    APPSTATE = AppState::GAME_SAVE;
    buttons_.Listeners_Set({btn_home_, btn_play_});
    hud_score->visible = true;
    hud_screen->visible = false;
}

void TriviaScreen::addToScores(int time) {
    if (!mydat) return;
    // The level's score and the total both grow by the same time. Without a record for the level,
    // the total still does.
    if (LevelRecord* record = mydat->levelRecord(level_)) {
        record->trivia = true;
        record->score = addToScore(record->score, time);
    } else {
        trace("trivia: no level " + req + " to mark its quiz played");
    }
    mydat->score = addToScore(mydat->score, time);
}

void TriviaScreen::setAnswersEnabled(bool on) {
    for (Actor* b : {btn_a_, btn_b_, btn_c_}) b->takesPresses = on;
}

void TriviaScreen::Clock_Set(int n) {
    ticker_.Clock_Set(n);
}

void TriviaScreen::Score_Set(int n) {
    writeNumber(scoreRow_, n);
}

// ---- buttons ----

void TriviaScreen::pressed(const std::string& word) {
    // Only the answers act at the press; "play" and "home" wait for BTN_end.
    if (word == "a" || word == "b" || word == "c") QA_check(word);
}

void TriviaScreen::BTN_end() {
    const std::optional<std::string> word = buttons_.takeRecord();
    if (!word) return;
    if (*word == "play") {
        APPSTATE = AppState::GAME_CONTINUE;
    } else if (*word == "home") {
        APPSTATE = AppState::GAME_HOME;
    }
}

// ---- what a player sees ----

const Actor* TriviaView::answer(char letter) const {
    switch (letter) {
        case 'a':
            return btn_a;
        case 'b':
            return btn_b;
        case 'c':
            return btn_c;
        default:
            return nullptr;
    }
}

TriviaView TriviaScreen::view() const {
    auto strips = [this](const char* stem) {
        std::vector<const Actor*> row;
        // A strip that is absent gives a null entry, so the index in the row stays the digit's
        // place.
        for (int i = 0; i < 4; ++i) row.push_back(named(stem + std::to_string(i)));
        return row;
    };
    const std::vector<Actor*>& armed = buttons_.Listeners();
    return {.scene = scene_.get(),
            .level = level_,
            .sky = sky,
            .map = map,
            .map_bmd = map_bmd.get(),
            .hud_pause = hud_pause,
            .hud_score = hud_score,
            .hud_screen = hud_screen,
            .hud_game = hud_game,
            .ico_screen = ico_screen_,
            .output = output(),
            .btn_a = btn_a_,
            .btn_b = btn_b_,
            .btn_c = btn_c_,
            .mov_true = mov_true_,
            .mov_false = mov_false_,
            .clock = clock_,
            .clockRow = strips("clock"),
            .scoreRow = strips("score"),
            .btn_play = btn_play_,
            .btn_home = btn_home_,
            .Listeners = {armed.begin(), armed.end()},
            .BTN_rec = buttons_.BTN_rec(),
            .trivia = &trivia,
            .qa = quiz_.qa,
            .shown = quiz_.shown(),
            .ans_count = quiz_.ans_count,
            .ticker_current = ticker_.ticker_current,
            .ticker_time = ticker_.ticker_time,
            .ticker_score = ticker_.ticker_score,
            ._isTicking = ticker_._isTicking,
            .quizEnded = quizEnded_,
            ._isCollecting = _isCollecting};
}

// ---- sound, pause, resume, end ----

void TriviaScreen::startTicking() {
    if (ticktock != 0 || !ticktockloop) return;  // one loop at a time
    ticktock = ticktockloop->playLooped();
}

void TriviaScreen::stopTicking() {
    // The handle returns to 0 afterwards, so a repeated call, as countUp makes each frame, does
    // nothing more.
    if (ticktock != 0 && ticktockloop) ticktockloop->stop(ticktock);
    ticktock = 0;
}

void TriviaScreen::Pause() {
    if (!setupDone_) return;
    // The list of buttons must survive for Resume to arm again, hence false here and true in End.
    // _isTicking also keeps its value, so Resume knows whether the sound was running.
    buttons_.Listeners_Clear(false);
    ticker_.stop();
    stopTicking();
}

void TriviaScreen::Resume() {
    if (!setupDone_) return;
    buttons_.Listeners_Set(buttons_.Listeners());
    // The clock runs only while questions are asked and answered.
    if (!quizEnded_) ticker_.start();
    if (ticker_._isTicking) startTicking();
}

void TriviaScreen::End() {
    buttons_.Listeners_Clear(true);
    Pause();
    if (map_bmd) map_bmd->dispose();
    if (scene_) scene_->releaseCache();
    // Keeps the destructor from clearing the listeners a second time.
    ended_ = true;
}

}  // namespace wh
