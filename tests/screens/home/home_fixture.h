#pragma once
// The home screen made from the real "ressources/home" package, set up the way the shell sets it
// up (first frame, Register, Render, Setup), with a scripted random source and recorded sound.
// Presses go through the runtime's pointer dispatch, with the screen as the stage (the shell
// shows it at the stage origin).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_classes.h"
#include "actors/home_classes.h"
#include "game/save_record.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/package.h"
#include "runtime/device/clock.h"
#include "runtime/input/input.h"
#include "screens/home/home_screen.h"
#include "tests/actors/actor_helpers.h"
#include "tests/support/scene_set_up.h"

namespace wh::test {

inline std::filesystem::path ressourcesRoot() {
    return std::filesystem::path(WH_SOURCE_DIR) / "ressources";
}

// A record for a device of screenW x screenH pixels (landscape).
inline SaveRecord recordFor(int screenW, int screenH) {
    DeviceFacts device;
    device.screenWidth = screenW;
    device.screenHeight = screenH;
    device.cpuArchitecture = "ARM64";
    return buildDefaultRecord(device);
}

class HomeFixture {
  public:
    explicit HomeFixture(SaveRecord rec = recordFor(480, 320)) : record(std::move(rec)) {
        registerActorClasses(classes);
        registerHomeClasses(classes);
        std::vector<ContentError> errors;
        package = Package::load(ressourcesRoot(), "home", classes, audio, errors);
        for (const ContentError& e : errors) ADD_FAILURE() << e.text();
        if (!package) return;
        screen = std::make_unique<HomeScreen>(package->library(), &random);
        screen->mydat = &record;
        input.setStage(screen.get());
    }
    ~HomeFixture() {
        if (screen) screen->End();
        screen.reset();
        if (package) package->unload();
    }

    // What the screen shows now.
    HomeView view() const { return screen->view(); }

    // The shell's three set-up frames, after the first frame.
    void setUp() { setUpLikeTheShell(*screen); }

    // One frame of the shell's state loop as far as the home screen meets it: "GAME_PLAY"
    // steps the screen; the web states, "MUSIC_SET" and "GAME_SAVE" return to "GAME_PLAY";
    // the navigation states and "HOME_RESET" are emptied. Every state acted on is recorded.
    void frame() {
        const std::string state(text(screen->APPSTATE));
        if (state == "GAME_PLAY") {
            screen->Engine();
            return;
        }
        if (state.empty()) return;
        states.push_back(state);
        if (state == "MUSIC_SET" || state == "GAME_SAVE" || state.starts_with("HOME_WEB")) {
            screen->APPSTATE = AppState::GAME_PLAY;
        } else {
            screen->APPSTATE = AppState::None;
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames until the camera has arrived (at most `limit`); returns the frames run.
    int settle(int limit = 200) {
        int n = 0;
        while (view()._isMoving && n < limit) {
            frame();
            ++n;
        }
        return n;
    }

    // A mouse press and release on a button (or the speaker) where it stands on the stage,
    // through the pointer dispatch of `input`. The object must be armed and be what the dispatch
    // finds at its origin: shown (not culled), taking presses, not covered.
    static void press(Input& input, const DisplayObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->onPointer) << object->name << " is not armed";
        const Point p = object->localToGlobal({0, 0});
        const DisplayObject* target = input.pressTarget(p.x, p.y);
        ASSERT_EQ(target, object) << object->name << " does not take the press at (" << p.x << ", "
                                  << p.y << "); "
                                  << (target ? target->name : std::string("nothing")) << " does";
        input.dispatchMouse(MouseKind::Down, p.x, p.y);
        input.dispatchMouse(MouseKind::Up, p.x, p.y);
    }
    void press(const DisplayObject* object) { press(input, object); }
    // Presses and runs frames until the press animation has reported back (at most 40).
    void click(const Actor* button) {
        press(button);
        for (int i = 0; i < 40 && button->playhead != 0; ++i) frame();
    }
    // Whether the camera has brought this page's marker to the screen's corner: on each axis
    // less than 5 units remain, or the map stands at one of its bounds.
    ::testing::AssertionResult arrivedAt(const DisplayObject* marker) const {
        const HomeView v = view();
        const Rect corner = v.screenRect;
        const MapStage& stage = *v.stage;
        const bool xDone = std::abs(marker->x - corner.x) < 5 || stage.map->x == stage.map_xmin ||
                           stage.map->x == stage.map_xmax;
        const bool yDone = std::abs(marker->y - corner.y) < 5 || stage.map->y == stage.map_ymin ||
                           stage.map->y == stage.map_ymax;
        if (xDone && yDone && !v._isMoving) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << marker->name << " at (" << marker->x << ", " << marker->y << "), corner ("
               << corner.x << ", " << corner.y << "), map (" << stage.map->x << ", " << stage.map->y
               << ")" << (v._isMoving ? ", still panning" : "");
    }
    int buttonHits() const {
        int n = 0;
        for (const auto& e : audio.events()) n += e.sound == "ButtonHit";
        return n;
    }

    ClassRegistry classes;
    RecordingAudio audio;
    Input input;  // dispatches presses into the screen
    SystemRandom random{7};
    SaveRecord record;
    std::unique_ptr<Package> package;
    std::unique_ptr<HomeScreen> screen;
    std::vector<std::string> states;  // the states the shell acted on, in order
};

// The frame each strip of a row shows (10 is the blank), -1 for none.
inline std::vector<int> shownDigits(const std::vector<const Actor*>& row) {
    std::vector<int> out;
    for (const Actor* strip : row) out.push_back(shownIndex(strip->IDL));
    return out;
}

}  // namespace wh::test
