#pragma once
// `TriviaScreen`: the quiz between levels. The shell loads it when the player goes on from a
// level whose quiz has not been played, hands it the save record and that level's number, and
// drives it like every scene screen. It asks up to three questions from the bank against a clock
// that starts at ten seconds and gains ten for every right answer; after the third answer or at
// the time-out the time left is counted up into the level's and the total score, the level's quiz
// is marked as played, the shell is asked to save, and an end panel offers going on or home.
//
// The screen asks the shell for work only through APPSTATE and the shared save record:
// "GAME_SAVE" at the quiz's end, then "GAME_CONTINUE" (play) or "GAME_HOME" (home). Its own
// members are its own: what it shows is read through view(), and it is changed only by input
// (presses on its buttons) and by the screen contract.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_host.h"
#include "game/loaded_screen.h"
#include "runtime/audio/audio.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/bitmap_data.h"
#include "scene/button_set.h"
#include "scene/countdown_clock.h"
#include "scene/frame_cache.h"
#include "scene/scene.h"
#include "scene/symbol_library.h"
#include "screens/trivia/question_choice.h"

namespace wh {

class Random;
class Screen_;
class TextField;
class Timer;
class Trace;

// What a trivia screen borrows from the runtime for as long as it lives.
struct TriviaServices {
    Timer* timer = nullptr;    // required: the quiz's clock
    Random* random = nullptr;  // required: the actors' set-up draws from it
    Trace* trace = nullptr;    // optional
    FrameDrawer drawer;        // empty: the renderer's drawing
};

// What the screen takes from its package's library besides its symbols.
struct TriviaLibrary {
    std::shared_ptr<Sound> buttonHit;   // `ButtonHit`
    std::shared_ptr<Sound> magicChime;  // `MagicChime`
    std::shared_ptr<Sound> tickTock;    // `TickTock`, looped while the clock ticks
    std::shared_ptr<BitmapData> sky;    // `Sky`, tiled under the map
};

// What a player sees of the quiz: the question on show with its answer buttons and the right or
// wrong animation, the clock, the panel shown (the questions, the score counting up, the end
// panel) and the buttons that take presses. Tests and tools read the screen only through it, and
// change it only through input and the screen contract.
//
// It is a value made afresh at each call of view(), as the home screen's is: its numbers and
// lists are copies taken then, so nothing can be changed through them and nothing has to be kept
// up to date beside the screen's own fields; its pointers are const and point at the screen's
// own display objects, which go on changing as frames run. A reader takes a new one after each
// frame.
struct TriviaView {
    const Scene* scene = nullptr;  // the registries and frame cache; null before the first frame
    int level = 0;                 // the level whose quiz this is
    // The backdrop, bottom to top: the sky, the map picture (and its pixels), then the panels:
    // the end panel, the score panel, the question group and the clock panel.
    const Bitmap* sky = nullptr;
    const Bitmap* map = nullptr;
    const BitmapData* map_bmd = nullptr;
    const Container* hud_pause = nullptr;
    const Container* hud_score = nullptr;
    const Container* hud_screen = nullptr;
    const Container* hud_game = nullptr;

    // The question group: the panel and its text field, the answer buttons, the animations of a
    // right and a wrong answer.
    const Screen_* ico_screen = nullptr;
    const TextField* output = nullptr;
    const Actor* btn_a = nullptr;
    const Actor* btn_b = nullptr;
    const Actor* btn_c = nullptr;
    const Actor* mov_true = nullptr;
    const Actor* mov_false = nullptr;
    // The clock icon and its strips, the score strips, the end panel's buttons.
    const Actor* clock = nullptr;
    std::vector<const Actor*> clockRow;  // clock0 .. clock3
    std::vector<const Actor*> scoreRow;  // score0 .. score3
    const Actor* btn_play = nullptr;
    const Actor* btn_home = nullptr;
    // The armed buttons in their order (`Listeners`), and the action word of the last press
    // that no release has acted on yet (`BTN_rec`).
    std::vector<const Actor*> Listeners;
    std::optional<std::string> BTN_rec;

    // The bank in bank order (`trivia`), the position of the question chosen last (`qa`) and
    // its entry (null when the bank has none there), and the positions asked in this quiz
    // (`ans_count`).
    const std::vector<Question>* trivia = nullptr;
    int qa = 0;
    const Question* shown = nullptr;
    std::vector<int> ans_count;

    // The clock in hundredths: the time left, then the count-up's time still to count and what
    // it has counted into the score.
    int ticker_current = 0;
    int ticker_time = 0;
    int ticker_score = 0;
    bool _isTicking = false;     // the last ten seconds' ticking plays
    bool quizEnded = false;      // no more answers: the time left goes into the scores
    bool _isCollecting = false;  // the score panel counts it up

    // The answer button of a letter ('a', 'b' or 'c'); null for another.
    const Actor* answer(char letter) const;
};

class TriviaScreen : public SceneScreen, public ActorHost {
  public:
    // The quiz's clock starts at ten seconds; each right answer adds ten.
    static constexpr int kClockLimit = 1000;  // hundredths
    static constexpr int kBonusMilliseconds = 10000;
    static constexpr size_t kQuestionsPerQuiz = 3;

    // `content`: the package's stage content, whose children become the screen's. `bank`: the
    // question bank, already read and checked. The symbols and the services must outlive the
    // screen.
    TriviaScreen(std::unique_ptr<Container> content, std::unique_ptr<SymbolLibrary> symbols,
                 TriviaLibrary library, std::vector<Question> bank, TriviaServices services);
    ~TriviaScreen() override;

    // ---- LoadedScreen / SceneScreen ----
    ScreenKind kind() const override { return ScreenKind::Trivia; }
    void start() override;  // the first frame
    void Register() override;
    void Render() override;
    void Setup() override;
    void Engine() override;
    void Pause() override;
    void Resume() override;
    void End() override;

    // ---- ActorHost ----
    void BTN_end() override;
    // Shows the next question, or ends the quiz after the third answer; once the quiz has
    // ended (a time-out during an answer's animation) it does nothing.
    void QA_set() override;

    // What a player sees now.
    TriviaView view() const;

  private:
    // ---- the quiz ----
    // Judges a press on A, B or C ("a", "b", "c").
    void QA_check(std::string_view letter);
    // Ends the quiz, once: the time left (0 at the time-out) goes into the scores, the level's
    // quiz is marked played, the save is asked for and the count-up begins.
    void QA_collect(bool timeOut);
    void Clock_Set(int n);
    void Score_Set(int n);

    // A named placed actor, wherever Setup has put it (nullptr when the content has none).
    Actor* named(std::string_view instance) const;
    // The question panel's text field.
    TextField* output() const;

    void findNamed();
    // The steps of Setup.
    void drawMapOverTheStage(const SaveRecord& rec);
    Container* addGroup(const char* groupName);
    void moveInto(Container& group, std::initializer_list<const char*> names);
    void buildPanels(double scales);
    void setUpClock();
    void beginQuiz();
    // The steps of Engine.
    void runClock();
    void countUp();
    void showEndPanel();
    // Pieces of the quiz.
    void pressed(const std::string& word);
    void setAnswersEnabled(bool on);
    void showQuestion(const Question& question);
    void playAnswer(Actor& movie);
    void addToScores(int time);
    void startTicking();
    void stopTicking();
    void trace(const std::string& text) const;

    // ---- the screen's members ----
    std::shared_ptr<Sound> buttonHit, magicchime, ticktockloop;
    Channel ticktock = 0;
    std::vector<Question> trivia;  // the bank, in bank order
    bool _isCollecting = false;
    // Set-up results.
    Bitmap* sky = nullptr;
    Bitmap* map = nullptr;
    std::shared_ptr<BitmapData> map_bmd;
    Container* hud_pause = nullptr;
    Container* hud_score = nullptr;
    Container* hud_screen = nullptr;
    Container* hud_game = nullptr;

    std::unique_ptr<SymbolLibrary> symbols_;
    std::shared_ptr<BitmapData> skyTile_;
    TriviaServices services_;
    std::unique_ptr<Scene> scene_;
    ButtonSet buttons_;
    CountdownClock ticker_;
    QuestionChoice quiz_;

    Screen_* ico_screen_ = nullptr;
    Actor* btn_a_ = nullptr;
    Actor* btn_b_ = nullptr;
    Actor* btn_c_ = nullptr;
    Actor* mov_true_ = nullptr;
    Actor* mov_false_ = nullptr;
    Actor* clock_ = nullptr;
    Actor* btn_play_ = nullptr;
    Actor* btn_home_ = nullptr;
    std::vector<Actor*> scoreRow_;
    std::map<std::string, Actor*, std::less<>> named_;

    int level_ = 0;
    bool complete_ = false;  // every named instance is there
    bool setupDone_ = false;
    bool quizEnded_ = false;
    bool ended_ = false;
};

}  // namespace wh
