// Pictures of the legacy screens from the real window host, as a player sees them: the old menu
// on its home and level pages, then the prototype field behind its start panel, in play and won.
// Runs only when WH_LEGACY_WINDOW_PICTURES names a folder, under a display (xvfb-run), with the
// device profile in WOOLHAVEN_DEVICE (for example "arm,1080x720" for the factor 2.25):
//
//   WH_LEGACY_WINDOW_PICTURES=/tmp/legacy WOOLHAVEN_DEVICE=arm,1080x720
//   xvfb-run -a -s "-screen 0 1600x900x24" ./test_legacy --gtest_filter='LegacyWindow.*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "legacy/legacy_classes.h"
#include "legacy/legacy_host.h"
#include "runtime/host/sdl_host.h"
#include "runtime/input/input.h"
#include "runtime/render/png.h"
#include "tests/legacy/legacy_run.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Runs the legacy host and, one step each time the screen has settled, walks through the menu
// to the field, taking a picture of the window at each stop.
class LegacyWalk : public Application {
  public:
    LegacyWalk(LegacyHost& legacy, SdlHost& host, fs::path folder)
        : legacy_(legacy), host_(host), folder_(std::move(folder)) {}

    void start(Runtime& runtime) override {
        runtime_ = &runtime;
        legacy_.start(runtime);
    }
    void activate() override { legacy_.activate(); }
    void deactivate() override { legacy_.deactivate(); }
    void frame() override {
        legacy_.frame();
        ++frames_;
        if (auto* menu = legacy_.menu()) return menuStep(*menu);
        if (auto* field = legacy_.level()) return fieldStep(*field);
    }

    int pictures = 0;
    bool done = false;

  private:
    void menuStep(PrototypeMenuScreen& menu) {
        const PrototypeMenuView shown = menu.view();
        if (shown.xmap || shown.ymap) panning_ = false;  // the pan asked for has begun
        if (menu.APPSTATE != LegacyState::GAME_PLAY || shown.xmap || shown.ymap || panning_) {
            quiet_ = 0;
            return;
        }
        if (++quiet_ < 6) return;  // the buttons' first plays run back
        quiet_ = 0;
        if (stage_ == 0) {
            capture("menu_home");
            click(*shown.BTN_play->visual);
            panning_ = true;
            ++stage_;
        } else if (stage_ == 1) {
            capture("menu_level");
            click(*shown.BTN_load->visual);
            ++stage_;
        }
    }

    void fieldStep(PrototypeLevelScreen& field) {
        if (!field.ready()) return;
        if (stage_ == 2 && ++quiet_ > 3) {
            capture("level_start");
            click(*field.view().scr_begin->btn());
            runtime_->input.dispatchKeyDown(keys::Right);
            runtime_->input.dispatchKeyDown(keys::Down);
            playFrom_ = frames_;
            ++stage_;
        } else if (stage_ == 3 && frames_ - playFrom_ == 24) {
            capture("level_play");
            runtime_->input.dispatchKeyUp(keys::Right);
            runtime_->input.dispatchKeyUp(keys::Down);
            ++stage_;
        } else if (stage_ == 4) {
            // The hero steps onto sheep until the field is won.
            if (field.view().scr_multi->visible) {
                if (++quiet_ > 4) {
                    capture("level_won");
                    done = true;
                    runtime_->lifecycle.exit();
                }
                return;
            }
            test::stepOntoASheep(field);
        }
    }

    void click(const DisplayObject& object) {
        const Rect b = object.getBounds(nullptr);
        runtime_->input.dispatchMouse(MouseKind::Down, b.x + b.width / 2, b.y + b.height / 2);
        runtime_->input.dispatchMouse(MouseKind::Up, b.x + b.width / 2, b.y + b.height / 2);
    }

    void capture(const char* what) {
        host_.core().compose();
        host_.present();
        BitmapData pixels(host_.windowSize().width, host_.windowSize().height, false);
        std::string error;
        if (!host_.readWindow(pixels, error) ||
            !writePng(pixels, folder_ / (std::string(what) + ".png"), error)) {
            ADD_FAILURE() << what << ": " << error;
        }
        ++pictures;
    }

    LegacyHost& legacy_;
    SdlHost& host_;
    fs::path folder_;
    Runtime* runtime_ = nullptr;
    int stage_ = 0;
    int quiet_ = 0;
    bool panning_ = false;
    int frames_ = 0;
    int playFrom_ = 0;
};

TEST(LegacyWindow, PicturesOfTheMenuAndTheFieldFromTheWindow) {
    const char* folder = std::getenv("WH_LEGACY_WINDOW_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set WH_LEGACY_WINDOW_PICTURES to take pictures";
    fs::create_directories(folder);
    std::string error;
    auto host = SdlHost::create(error);
    ASSERT_NE(host, nullptr) << error;
    ClassRegistry classes;
    registerLegacyClasses(classes);
    LegacySetup setup;
    setup.ressourcesRoot = fs::path(WH_SOURCE_DIR) / "ressources";
    setup.classes = &classes;
    setup.avail = 12;
    {
        LegacyHost legacy(setup);
        LegacyWalk walk(legacy, *host, folder);
        host->run(walk, 32 * 60);
        EXPECT_TRUE(walk.done);
        EXPECT_EQ(walk.pictures, 5);
    }
}

}  // namespace
}  // namespace wh
