#pragma once
// `TriviaScreen`: the quiz between levels. The shell loads it when the player goes on from a
// level whose quiz has not been played, hands it the save record and that level's number, and
// drives it like every scene screen. It asks up to three questions from the bank against a clock
// that starts at ten seconds and gains ten for every right answer; after the third answer or at
// the time-out the time left is counted up into the level's and the total score, the level's quiz
// is marked as played, the shell is asked to save, and an end panel offers going on or home.
//
// The screen asks the shell for work only through APPSTATE and the shared save record:
// "GAME_SAVE" at the quiz's end, then "GAME_CONTINUE" (play) or "GAME_HOME" (home).

#include <map>
#include <memory>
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

    // ---- the quiz ----
    // Judges a press on A, B or C ("a", "b", "c").
    void QA_check(std::string_view letter);
    // Ends the quiz, once: the time left (0 at the time-out) goes into the scores, the level's
    // quiz is marked played, the save is asked for and the count-up begins.
    void QA_collect(bool timeOut);
    void Clock_Set(int n);
    void Score_Set(int n);

    // ---- members ----
    std::shared_ptr<Sound> buttonHit, magicchime, ticktockloop;
    Channel ticktock = 0;
    std::vector<Question> trivia;  // the bank, in bank order
    bool _isCollecting = false;

    Scene& scene() { return *scene_; }
    QuestionChoice& quiz() { return quiz_; }
    const QuestionChoice& quiz() const { return quiz_; }
    CountdownClock& clock() { return ticker_; }
    const CountdownClock& clock() const { return ticker_; }
    const ButtonSet& buttons() const { return buttons_; }

    // Set-up results.
    Bitmap* sky = nullptr;
    Bitmap* map = nullptr;
    std::shared_ptr<BitmapData> map_bmd;
    Container* hud_pause = nullptr;
    Container* hud_score = nullptr;
    Container* hud_screen = nullptr;
    Container* hud_game = nullptr;

    // A named placed actor, wherever Setup has put it (nullptr when the content has none).
    Actor* named(std::string_view instance) const;
    Screen_* ico_screen() const { return ico_screen_; }
    // The question panel's text field.
    TextField* output() const;

    bool setupDone() const { return setupDone_; }
    bool quizEnded() const { return quizEnded_; }
    int levelNumber() const { return level_; }

  private:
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
