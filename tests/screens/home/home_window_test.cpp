// Pictures of the home pages from the real window host, as a player sees them: the whole game
// runs (intro, home), the player taps through the pages, and each page is read back from the
// window. Runs only when WH_HOME_WINDOW_PICTURES names a folder, under a display (xvfb-run),
// with the device profile in WOOLHAVEN_DEVICE (for example "arm,1280x720"):
//
//   WH_HOME_WINDOW_PICTURES=/tmp/home WOOLHAVEN_DEVICE=arm,1280x720
//   xvfb-run -a -s "-screen 0 1600x900x24" ./test_home --gtest_filter='HomeWindow.*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "runtime/host/sdl_host.h"
#include "runtime/input/input.h"
#include "runtime/render/png.h"
#include "screens/home/home_screen.h"
#include "tests/support/home_game.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/window_walk.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Runs the shell and, once the home screen is live, walks the pages, one step each time the
// camera has stopped: tap a button, wait for the pan, read the window.
class PageWalk : public test::WindowWalk {
  public:
    using WindowWalk::WindowWalk;
    bool done = false;

  private:
    void step() override {
        auto* home = dynamic_cast<HomeScreen*>(shell_.screen());
        const HomeView v = home ? home->view() : HomeView{};
        if (!home || home->APPSTATE != AppState::GAME_PLAY || v._isMoving || shell_.fading()) {
            quiet_ = 0;
            return;
        }
        // The press animation runs before the release starts the pan.
        if (v.BTN_rec || ++quiet_ < 4) return;
        quiet_ = 0;
        const std::vector<std::pair<const char*, const Actor*>> steps = {
            {"home", nullptr},
            {"level", v.BTN_play},
            {"social", v.BTN_book},
            {"level_again", v.BTN_return},
            {"home_again", v.BTN_back_1},
            {"info", v.BTN_info}};
        if (step_ > 0 && step_ <= static_cast<int>(steps.size())) capture(steps[step_ - 1].first);
        if (step_ >= static_cast<int>(steps.size())) {
            done = true;
            runtime_->lifecycle.exit();
            return;
        }
        if (const Actor* button = steps[step_].second) {
            const Point p = button->localToGlobal({0, 0});
            runtime_->input.dispatchMouse(MouseKind::Down, p.x, p.y);
            runtime_->input.dispatchMouse(MouseKind::Up, p.x, p.y);
        }
        ++step_;
    }

    int step_ = 0;
    int quiet_ = 0;
};

TEST(HomeWindow, PicturesOfEveryPageFromTheWindow) {
    const char* folder = std::getenv("WH_HOME_WINDOW_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set WH_HOME_WINDOW_PICTURES to take pictures";
    fs::create_directories(folder);
    // The game's save file goes to a scratch folder, never to the user's documents.
    const test::ScratchDir scratch("wh-home-window");
    const fs::path& docs = scratch.path;
    fs::remove_all(docs);
    ::setenv("WOOLHAVEN_DOCUMENTS", docs.c_str(), 1);
    std::string error;
    auto host = SdlHost::create(error);
    ASSERT_NE(host, nullptr) << error;
    test::HomeGame parts(&host->runtime().random);
    auto game = GameShell::create(parts.setup, host->runtime().audio, error);
    ASSERT_NE(game, nullptr) << error;
    PageWalk walk(game->shell(), *host, folder);
    host->run(walk, 32 * 60);
    EXPECT_TRUE(walk.done);
    EXPECT_EQ(walk.pictures, 6);
}

}  // namespace
}  // namespace wh
