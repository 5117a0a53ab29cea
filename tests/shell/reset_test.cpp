// The reset dialog end to end: the shell's own package with its dialog `AlertBox` and its music,
// packages loaded from disk, clicks through the headless host's pointer dispatch and the
// recorded sound; once with a counting home screen, once with the game's own home screen and
// its package, where the player taps the reset button and then answers the dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "actors/actor_classes.h"
#include "actors/home_classes.h"
#include "app/game_shell.h"
#include "fakes.h"
#include "runtime/content/class_registry.h"
#include "runtime/host/headless_host.h"
#include "screens/home/home_screen.h"
#include "screens/home/register_home.h"
#include "shell/alert_box.h"
#include "tests/actors/actor_helpers.h"

namespace wh {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct HomeCalls {
    int engines = 0;
    int pauses = 0;
    int resumes = 0;
    int ends = 0;
};

class ShortIntro : public IntroContract {
  public:
    void start() override {
        APPSTATE = AppState::INTRO;
        frames = 2;
    }
    void Engine() override { ++current; }
    void End() override {}
};

class CountingHome : public SceneScreen {
  public:
    explicit CountingHome(HomeCalls& calls) : calls_(calls) {}
    ScreenKind kind() const override { return ScreenKind::Home; }
    void start() override { APPSTATE = AppState::GAME_REGISTER; }
    void Register() override { APPSTATE = AppState::GAME_RENDER; }
    void Render() override { APPSTATE = AppState::GAME_SETUP; }
    void Setup() override {
        APPSTATE = AppState::GAME_PLAY;
        Resume();
    }
    void Engine() override { ++calls_.engines; }
    void End() override { ++calls_.ends; }
    void Pause() override { ++calls_.pauses; }
    void Resume() override { ++calls_.resumes; }

  private:
    HomeCalls& calls_;
};

const DisplayObject* findNamed(const Container& root, const std::string& name) {
    for (int i = 0; i < root.numChildren(); ++i) {
        const DisplayObject* child = root.childAt(i);
        if (child->name == name) return child;
        if (const auto* inner = dynamic_cast<const Container*>(child)) {
            if (const DisplayObject* found = findNamed(*inner, name)) return found;
        }
    }
    return nullptr;
}

Json readJson(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return Json::parse(s.str());
}

// A ressources folder with the real shell package, a short intro and either a home package whose
// screen is the counting one above or the game's own home package; a save file from another
// device with progress in it and the music off.
struct ResetRig {
    explicit ResetRig(const fs::path& dir, bool realHome = false)
        : docs(dir / "docs"), root(dir / "ressources"), host(device(), docs) {
        const fs::path source = fs::path(WH_SOURCE_DIR) / "ressources";
        fs::create_directories(root);
        fs::copy(source / "shell", root / "shell", fs::copy_options::recursive);
        fs::create_directories(root / "intro");
        std::ofstream(root / "intro" / "package.json") << R"({"screen": "ShortIntro"})";
        if (realHome) {
            for (const char* name : {"home", "common"}) {
                fs::copy(source / name, root / name, fs::copy_options::recursive);
            }
            registerActorClasses(classes);
            registerHomeClasses(classes);
            registerHomeScreen(screens, &host.random());
        } else {
            fs::create_directories(root / "home");
            std::ofstream(root / "home" / "package.json") << R"({"screen": "CountingHome"})";
        }
        DeviceFacts before;
        before.cpuArchitecture = "ARMv7";
        before.screenWidth = 480;
        before.screenHeight = 800;
        SaveRecord old = buildDefaultRecord(before);
        old.avail = 30;
        old.score = 5000;
        old.music = false;
        old.uid = "42,";
        fs::create_directories(docs / "Woolhaven");
        std::ofstream(docs / "Woolhaven" / "dat.file") << toJson(old).dump();

        screens.add("ShortIntro", [](Package&) { return std::make_unique<ShortIntro>(); });
        screens.add("CountingHome",
                    [this](Package&) { return std::make_unique<CountingHome>(calls); });
    }

    // The device the game runs on now.
    static DeviceFacts device() {
        DeviceFacts now;
        now.cpuArchitecture = "ARMv8";
        now.screenWidth = 960;
        now.screenHeight = 640;
        return now;
    }

    void boot() {
        ShellSetup setup;
        setup.ressourcesRoot = root;
        setup.classes = &classes;
        setup.screens = &screens;
        std::string error;
        game = GameShell::create(setup, host.runtime().audio, error);
        ASSERT_NE(game, nullptr) << error;
        host.start(shell());
        host.activate();
        // The intro and its fade-out, the home load, its set-up and its fade-in.
        // The game's own home screen also pans to its home page.
        auto live = [this] {
            if (calls.resumes > 0) return true;
            HomeScreen* h = home();
            return h && !h->view()._isMoving && !shell().fading();
        };
        for (int i = 0; i < 100 && !(shell().ready() && live()); ++i) host.step();
        ASSERT_EQ(shell().currentRequest(), kHomePath);
        ASSERT_TRUE(shell().ready());
    }
    Shell& shell() { return game->shell(); }
    // The game's own home screen, once it is loaded and set up.
    HomeScreen* home() {
        auto* h = dynamic_cast<HomeScreen*>(shell().screen());
        return h && h->view().setupDone ? h : nullptr;
    }
    // A tap on a home button where it shows, then frames until its press animation has run
    // and the camera has stopped (at most 100).
    void tap(const Actor* button) {
        ASSERT_NE(button, nullptr);
        const Point p = button->localToGlobal({0, 0});
        host.mouse(MouseKind::Down, p.x, p.y);
        host.mouse(MouseKind::Up, p.x, p.y);
        HomeScreen* h = home();
        for (int i = 0; i < 100 && (button->playhead != 0 || (h && h->view()._isMoving)); ++i) {
            host.step();
        }
    }
    // The dialog's button as the player presses it: down and up over its middle.
    void click(const std::string& button) {
        const DisplayObject* target = findNamed(shell().display(), button);
        ASSERT_NE(target, nullptr) << button;
        const Rect r = target->getBounds(nullptr);
        const double x = r.x + r.width / 2;
        const double y = r.y + r.height / 2;
        host.mouse(MouseKind::Down, x, y);
        host.mouse(MouseKind::Up, x, y);
    }

    fs::path docs;
    fs::path root;
    HeadlessHost host;
    ClassRegistry classes;
    ScreenRegistry screens;
    HomeCalls calls;
    std::unique_ptr<GameShell> game;
};

TEST(ShellReset, TheDialogsAnswers) {
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "reset" : "cancel");
        ResetRig rig(test::freshFolder(confirm ? "reset" : "cancel"));
        rig.boot();
        if (HasFatalFailure()) return;
        Shell& shell = rig.shell();
        SceneScreen* home = dynamic_cast<SceneScreen*>(shell.screen());
        ASSERT_NE(home, nullptr);
        // The record read at start-up keeps its own music setting: silent here.
        EXPECT_TRUE(rig.host.audio().loopsPlaying().empty());

        if (confirm) {
            shell.mydat().music = true;  // playing when the reset comes
            home->APPSTATE = AppState::MUSIC_SET;
            rig.host.step();
            ASSERT_EQ(rig.host.audio().loopsPlaying(), std::vector<std::string>{"Music"});
        }
        // The home screen's reset button pauses it and asks for the dialog.
        home->Pause();
        home->APPSTATE = AppState::HOME_RESET;
        rig.host.step();
        ASSERT_TRUE(shell.resetDialogShown());
        const int frameChildren = shell.display().numChildren();
        const int engines = rig.calls.engines;
        rig.host.runFrames(3);
        EXPECT_EQ(rig.calls.engines, engines);  // not stepped while the dialog is up
        const fs::path file = rig.docs / "Woolhaven" / "dat.file";

        if (confirm) {
            rig.click(AlertBox::kResetButton);
            EXPECT_TRUE(rig.host.audio().loopsPlaying().empty());
            // The defaults, with the geometry of the device the game runs on now.
            const Json j = readJson(file);
            EXPECT_EQ(j["avail"], 1);
            EXPECT_EQ(j["score"], 1);
            EXPECT_EQ(j["music"], true);
            EXPECT_FALSE(j.contains("uid"));
            EXPECT_EQ(j["screenW"], 960);
            EXPECT_EQ(j["screenH"], 640);
            EXPECT_EQ(j["scales"], 2.0);
            EXPECT_EQ(j["cpu"], "ARMv8");
            // The home screen ended and went at once, without a fade or a status text, and
            // the dialog with it; the intro is loading.
            EXPECT_EQ(rig.calls.ends, 1);
            EXPECT_EQ(shell.screen(), nullptr);
            EXPECT_FALSE(shell.fading());
            EXPECT_FALSE(shell.curtainShown());
            EXPECT_FALSE(shell.statusLine().visible);
            EXPECT_EQ(shell.statusLine().text, "");
            EXPECT_FALSE(shell.resetDialogShown());
            EXPECT_EQ(findNamed(shell.display(), AlertBox::kResetButton), nullptr);
            EXPECT_EQ(shell.display().numChildren(), frameChildren - 2);  // screen and dialog
            EXPECT_EQ(shell.currentRequest(), kIntroPath);

            rig.host.step();
            EXPECT_EQ(shell.APPSTATE(), ShellState::INTRO);
            // The new record has the music on: it starts again when the intro ends.
            for (int i = 0; i < 4 && !shell.fading(); ++i) {
                EXPECT_TRUE(rig.host.audio().loopsPlaying().empty());
                rig.host.step();
            }
            ASSERT_TRUE(shell.fading());
            EXPECT_EQ(rig.host.audio().loopsPlaying(), std::vector<std::string>{"Music"});
        } else {
            const std::string before = readJson(file).dump();
            const int resumes = rig.calls.resumes;
            rig.click(AlertBox::kCancelButton);
            EXPECT_EQ(rig.calls.resumes, resumes + 1);
            EXPECT_EQ(home->APPSTATE, AppState::GAME_PLAY);
            EXPECT_FALSE(shell.resetDialogShown());
            EXPECT_EQ(findNamed(shell.display(), AlertBox::kCancelButton), nullptr);
            EXPECT_EQ(shell.display().numChildren(), frameChildren - 1);
            EXPECT_EQ(readJson(file).dump(), before);
            rig.host.step();
            EXPECT_EQ(rig.calls.engines, engines + 1);
            EXPECT_EQ(shell.screen(), home);
        }
    }
}

// The player's road with the game's own home screen: the info page, the reset button, the dialog
// over the paused home screen, then either answer.
TEST(ShellReset, TheRealHomeScreenUnderTheDialog) {
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "reset" : "cancel");
        ResetRig rig(test::freshFolder(confirm ? "real-reset" : "real-cancel"), true);
        rig.boot();
        if (HasFatalFailure()) return;
        Shell& shell = rig.shell();
        HomeScreen* home = rig.home();
        ASSERT_NE(home, nullptr);
        const HomeView v = home->view();
        EXPECT_EQ(v.loadlevel, 30);
        rig.tap(v.BTN_info);
        ASSERT_EQ(home->view().Listeners,
                  (std::vector<const Actor*>{v.BTN_logo, v.BTN_reset, v.BTN_back_3}));
        rig.tap(v.BTN_reset);
        rig.host.step();  // the shell answers the release's "HOME_RESET"
        ASSERT_TRUE(shell.resetDialogShown());

        // Under the dialog the home screen is paused, nothing of it takes a press, and it is
        // not stepped: its wanderers stand where they are.
        EXPECT_EQ(home->APPSTATE, AppState::None);
        for (const Actor* b : {v.BTN_logo, v.BTN_reset, v.BTN_back_3, v.speaker}) {
            EXPECT_FALSE(b->onPointer) << b->name;
        }
        std::vector<Point> wanderers;
        for (const Actor* a : v.scene->reg_mobile) wanderers.push_back({a->x, a->y});
        ASSERT_FALSE(wanderers.empty());
        rig.host.runFrames(4);
        for (size_t i = 0; i < wanderers.size(); ++i) {
            EXPECT_EQ(v.scene->reg_mobile[i]->x, wanderers[i].x) << i;
            EXPECT_EQ(v.scene->reg_mobile[i]->y, wanderers[i].y) << i;
        }
        const fs::path file = rig.docs / "Woolhaven" / "dat.file";

        if (confirm) {
            const std::shared_ptr<BitmapData> mapPixels = v.stage->map_bmd;
            rig.click(AlertBox::kResetButton);
            // The home screen was ended (its map released) and unloaded at once.
            EXPECT_TRUE(mapPixels->disposed());
            EXPECT_EQ(shell.screen(), nullptr);
            home = nullptr;
            EXPECT_FALSE(shell.resetDialogShown());
            EXPECT_FALSE(shell.fading());
            EXPECT_EQ(shell.currentRequest(), kIntroPath);
            const Json j = readJson(file);
            EXPECT_EQ(j["avail"], 1);
            EXPECT_EQ(j["score"], 1);
            // The intro again, then a home screen on level 1 with a total score of 1.
            HomeScreen* again = nullptr;
            for (int i = 0; i < 80 && !(again && shell.ready()); ++i) {
                rig.host.step();
                again = rig.home();
            }
            ASSERT_NE(again, nullptr);
            const HomeView shown = again->view();
            EXPECT_EQ(shown.loadlevel, 1);
            const int B = 10;
            std::vector<int> total;
            for (const Actor* strip : shown.total) total.push_back(test::shownIndex(strip->IDL));
            EXPECT_EQ(total, (std::vector<int>{1, B, B, B, B, B}));
            EXPECT_EQ(shown.Listeners,
                      (std::vector<const Actor*>{shown.BTN_play, shown.BTN_info, shown.BTN_home}));
        } else {
            const std::string before = readJson(file).dump();
            rig.click(AlertBox::kCancelButton);
            EXPECT_FALSE(shell.resetDialogShown());
            EXPECT_EQ(shell.screen(), home);
            EXPECT_EQ(home->APPSTATE, AppState::GAME_PLAY);
            // Where it was, on the info page, its buttons and the speaker listening again.
            EXPECT_EQ(home->view().Listeners,
                      (std::vector<const Actor*>{v.BTN_logo, v.BTN_reset, v.BTN_back_3}));
            for (const Actor* b : {v.BTN_logo, v.BTN_reset, v.BTN_back_3, v.speaker}) {
                EXPECT_TRUE(b->onPointer) << b->name;
            }
            // Stepped again: a tap on "back" takes the player to the home page.
            rig.tap(v.BTN_back_3);
            EXPECT_EQ(home->view().Listeners,
                      (std::vector<const Actor*>{v.BTN_play, v.BTN_info, v.BTN_home}));
            EXPECT_FALSE(home->view()._isMoving);
            EXPECT_EQ(readJson(file).dump(), before);
        }
    }
}

}  // namespace
}  // namespace wh
