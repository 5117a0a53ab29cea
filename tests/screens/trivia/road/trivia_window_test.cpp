// Pictures of the quiz from the real window host, as a player sees it: the whole game runs
// (intro, home, level 1, the quiz after it), and the quiz is read back from the window at each
// moment worth seeing. Runs only when WH_TRIVIA_WINDOW_PICTURES names a folder, under a display
// (xvfb-run), with the device profile in WOOLHAVEN_DEVICE:
//
//   WH_TRIVIA_WINDOW_PICTURES=/tmp/quiz WOOLHAVEN_DEVICE=arm,1280x720
//   xvfb-run -a -s "-screen 0 1600x900x24" ./test_trivia_road --gtest_filter='TriviaWindow.*'
//
// The record it starts from holds level 1's quiz as unplayed, so going on from level 1 meets
// the quiz with the shipped packages alone, and the bank's longest question comes first. The dog is
// put beside each sheep and then in the pen: level 1 is only the way to the quiz here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "actors/game_classes.h"
#include "app/game_shell.h"
#include "runtime/host/sdl_host.h"
#include "screens/home/home_screen.h"
#include "screens/home/register_home.h"
#include "screens/level/level_registration.h"
#include "screens/trivia/trivia_registration.h"
#include "shell/intro_screen.h"
#include "shell/save_file.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/window_walk.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Takes one step of the walk per frame once the step's wait is over.
class QuizWalk : public test::WindowWalk {
  public:
    using WindowWalk::WindowWalk;
    bool done = false;

  private:
    void step() override {
        if (++frames_ > 32 * 50) return finish();  // something never came
        if (next_ < steps().size() && steps()[next_]()) ++next_;
        if (next_ == steps().size()) finish();
    }

    using Step = std::function<bool()>;

    const std::vector<Step>& steps() {
        if (steps_.empty()) {
            steps_ = {[this] { return tapHome(&HomeView::BTN_play); },
                      [this] { return tapHome(&HomeView::BTN_load); },
                      [this] { return winLevel(); },
                      [this] { return tapLevelPlay(); },
                      [this] { return answer(true, "question", "right"); },
                      [this] { return answer(false, "next_question", "wrong"); },
                      [this] { return answer(true, nullptr, nullptr); },
                      [this] { return countUp(); },
                      [this] { return endPanel(); }};
        }
        return steps_;
    }
    bool settled(const LoadedScreen* screen) const {
        return screen && screen->APPSTATE == AppState::GAME_PLAY && !shell_.fading();
    }
    // Waits `n` frames; true once they have passed.
    bool waited(int n) {
        if (++wait_ < n) return false;
        wait_ = 0;
        return true;
    }
    bool tapHome(const Actor* HomeView::*button) {
        auto* home = dynamic_cast<HomeScreen*>(shell_.screen());
        if (!settled(home)) return false;
        const HomeView v = home->view();
        if (v._isMoving || v.BTN_rec || !waited(4)) return false;
        press(*(v.*button));
        return true;
    }
    bool winLevel() {
        auto* level = dynamic_cast<LevelScreen*>(shell_.screen());
        if (!settled(level) || level->view().SCREENSTATE) return level && level->view()._isWon;
        // Each sheep in three frames: the dog beside it picks it up, the dog moves into the pen
        // (the sheep follows in the next frame), the dog drops it there.
        Actor& dog = *level->hero();
        const int phase = carry_++ % 3;
        if (phase == 0 && !level->view().scene->reg_sheep.empty()) {
            const Actor& sheep = *level->view().scene->reg_sheep.front();
            dog.x = sheep.x;
            dog.y = sheep.y;
        } else if (phase == 1) {
            const Rect pen = level->goal()->getBounds(level);
            dog.x = pen.x + pen.width / 2;
            dog.y = pen.y + pen.height / 2;
            return false;
        }
        runtime_->input.dispatchKeyDown(keys::Space);
        runtime_->input.dispatchKeyUp(keys::Space);
        return false;
    }
    bool tapLevelPlay() {
        auto* level = dynamic_cast<LevelScreen*>(shell_.screen());
        if (!level || !level->view().panels.hud_pause->visible || !waited(40)) return false;
        press(*level->named("btn_play"));
        return true;
    }
    // Shoots the question (when named), presses a right or wrong answer, shoots its animation
    // a few frames later (when named), and waits for the next question or the quiz's end.
    bool answer(bool right, const char* questionShot, const char* answerShot) {
        auto* quiz = dynamic_cast<TriviaScreen*>(shell_.screen());
        if (!settled(quiz)) return false;
        const TriviaView v = quiz->view();
        if (!pressed_) {
            if (!v.btn_a->takesPresses || !waited(12)) return false;
            if (questionShot) capture(questionShot);
            const char letter = v.shown->ans[0];
            const char wrong = letter == 'a' ? 'b' : 'a';
            press(*v.answer(right ? letter : wrong));
            pressed_ = true;
            return false;
        }
        if (answerShot && !shotAnswer_) {
            if (!waited(7)) return false;
            capture(answerShot);
            shotAnswer_ = true;
        }
        if (!v.btn_a->takesPresses && !v.quizEnded) return false;
        pressed_ = shotAnswer_ = false;
        return true;
    }
    bool countUp() {
        auto* quiz = dynamic_cast<TriviaScreen*>(shell_.screen());
        const TriviaView v = quiz ? quiz->view() : TriviaView{};
        if (!quiz || !v._isCollecting || v.ticker_score == 0 || !waited(3)) return false;
        capture("count_up");
        return true;
    }
    bool endPanel() {
        auto* quiz = dynamic_cast<TriviaScreen*>(shell_.screen());
        if (!quiz || !quiz->view().hud_pause->visible || !waited(20)) return false;
        capture("end_panel");
        return true;
    }

    void finish() {
        done = next_ == steps().size();
        if (!done) ADD_FAILURE() << "the walk stopped at its step " << next_;
        runtime_->lifecycle.exit();
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    int frames_ = 0;
    int wait_ = 0;
    int carry_ = 0;
    bool pressed_ = false;
    bool shotAnswer_ = false;
};

TEST(TriviaWindow, PicturesOfTheQuizFromTheWindow) {
    const char* folder = std::getenv("WH_TRIVIA_WINDOW_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set WH_TRIVIA_WINDOW_PICTURES to take pictures";
    fs::create_directories(folder);
    // The game's save file goes to a scratch folder, never to the user's documents.
    const test::ScratchDir scratch("wh-trivia-window");
    fs::create_directories(scratch.path);
    ::setenv("WOOLHAVEN_DOCUMENTS", scratch.path.c_str(), 1);
    std::string error;
    auto host = SdlHost::create(error);
    ASSERT_NE(host, nullptr) << error;
    // A new player's record for this device, level 1's quiz not yet played, and every question
    // before the bank's longest answered: the first question shown is the longest.
    SaveRecord record = buildDefaultRecord(host->runtime().device);
    record.levelRecord(1)->trivia = false;
    const QuestionBankRead bank =
        readQuestionBankFile(fs::path(WH_SOURCE_DIR) / "ressources" / "trivia");
    ASSERT_TRUE(bank.faults.empty());
    const auto longest = std::max_element(
        bank.bank.begin(), bank.bank.end(),
        [](const Question& p, const Question& q) { return p.txt.size() < q.txt.size(); });
    for (int i = 0; i < longest->ndx; ++i) record.trivia.push_back(i);
    ASSERT_TRUE(SaveFile(scratch.path).write(record, host->runtime().trace));

    ClassRegistry classes;
    registerGameClasses(classes);
    ScreenRegistry screens;
    registerIntroScreen(screens);
    registerHomeScreen(screens, &host->runtime().random);
    registerLevelScreen(screens, host->runtime());
    registerTriviaScreen(screens, host->runtime());
    ShellSetup setup;
    setup.ressourcesRoot = fs::path(WH_SOURCE_DIR) / "ressources";
    setup.classes = &classes;
    setup.screens = &screens;
    auto game = GameShell::create(setup, host->runtime().audio, error);
    ASSERT_NE(game, nullptr) << error;
    QuizWalk walk(game->shell(), *host, folder);
    host->run(walk, 32 * 60);
    EXPECT_TRUE(walk.done);
    EXPECT_EQ(walk.pictures, 6);
}

}  // namespace
}  // namespace wh
