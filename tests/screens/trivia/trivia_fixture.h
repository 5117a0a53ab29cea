#pragma once
// The trivia screen made from the real "ressources/trivia" package, set up the way the shell sets
// it up (first frame, Register, Render, Setup), on a scripted millisecond timer and recorded
// sound. Presses go through the runtime's pointer dispatch, with the screen as the stage (the
// shell shows it at the stage origin).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/game_classes.h"
#include "actors/question_panel.h"
#include "game/save_record.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/package.h"
#include "runtime/device/clock.h"
#include "runtime/display/text_field.h"
#include "runtime/input/input.h"
#include "screens/trivia/trivia_registration.h"
#include "tests/support/scene_set_up.h"

namespace wh::test {

// A record for a device of screenW x screenH pixels (landscape), the quiz of `level` unplayed.
inline SaveRecord triviaRecord(int screenW = 480, int screenH = 320, int level = 2) {
    DeviceFacts device;
    device.screenWidth = screenW;
    device.screenHeight = screenH;
    device.cpuArchitecture = "ARM64";
    SaveRecord record = buildDefaultRecord(device);
    record.avail = level + 1;
    record.levelRecord(level)->score = 500;
    record.score = 501;
    return record;
}

class TriviaFixture {
  public:
    // One display frame at 32 frames a second, in whole milliseconds.
    static constexpr int kFrameMs = 31;

    explicit TriviaFixture(SaveRecord rec = triviaRecord()) : record(std::move(rec)) {
        registerGameClasses(classes);
        std::vector<ContentError> errors;
        package = Package::load(std::filesystem::path(WH_SOURCE_DIR) / "ressources", "trivia",
                                classes, audio, errors);
        for (const ContentError& e : errors) ADD_FAILURE() << e.text();
        if (!package) return;
        timer.advance(123456);  // the timer's reading is not the quiz's start
        TriviaServices services;
        services.timer = &timer;
        services.random = &random;
        std::string error;
        screen = makeTriviaScreen(*package, services, error);
        if (!screen) {
            ADD_FAILURE() << error;
            return;
        }
        screen->mydat = &record;
        screen->req = "2";
        input.setStage(screen.get());
    }
    ~TriviaFixture() {
        if (screen) screen->End();
        screen.reset();
        if (package) package->unload();
    }

    // The first frame and the shell's three set-up frames.
    void setUp() { setUpLikeTheShell(*screen); }

    // One frame of the shell's loop as the quiz meets it, `ms` after the last: "GAME_PLAY"
    // steps the screen, "GAME_SAVE" is written and returns to play (the screen is not stepped
    // in that frame), the navigation states are recorded and emptied.
    void frame(int ms = kFrameMs) {
        timer.advance(ms);
        const AppState state = screen->APPSTATE;
        if (state == AppState::GAME_PLAY) {
            screen->Engine();
            return;
        }
        if (state == AppState::None) return;
        states.emplace_back(text(state));
        screen->APPSTATE = state == AppState::GAME_SAVE ? AppState::GAME_PLAY : AppState::None;
    }
    void frames(int n, int ms = kFrameMs) {
        for (int i = 0; i < n; ++i) frame(ms);
    }

    // What the screen shows now.
    TriviaView view() const { return screen->view(); }

    // A mouse press and release where the object shows on the stage, through the dispatch.
    void press(const DisplayObject* object) {
        ASSERT_NE(object, nullptr);
        const Point p = object->localToGlobal({0, 0});
        ASSERT_EQ(input.pressTarget(p.x, p.y), object) << object->name << " takes no press";
        input.dispatchMouse(MouseKind::Down, p.x, p.y);
        input.dispatchMouse(MouseKind::Up, p.x, p.y);
    }
    // Presses the answer button of a letter.
    void answer(char letter) { press(view().answer(letter)); }
    // The right letter of the question on show, and one that is wrong.
    char rightLetter() const { return view().shown->ans[0]; }
    char wrongLetter() const { return rightLetter() == 'a' ? 'b' : 'a'; }
    // Frames (without time passing) until the answer's animation has run and the next question,
    // or the quiz's end, has come.
    void finishAnswer() {
        const TriviaView v = view();
        for (int i = 0; i < 60 && (v.mov_true->visible || v.mov_false->visible); ++i) frame(0);
    }

    // The digits the clock's and the score's strips show ('_' for a blank, '?' for none).
    std::string clockShown() const { return row(view().clockRow); }
    std::string scoreShown() const { return row(view().scoreRow); }
    static std::string row(const std::vector<const Actor*>& strips) {
        std::string out;
        for (const Actor* strip : strips) {
            int shown = -1;
            for (size_t k = 0; k < strip->IDL.size(); ++k)
                if (strip->IDL[k]->visible) shown = static_cast<int>(k);
            out += shown < 0 ? '?' : shown == 10 ? '_' : static_cast<char>('0' + shown);
        }
        return out;
    }
    std::string shownText() const { return view().output->text; }
    // How often a sound has been played once (not looped).
    int plays(const std::string& sound) const {
        int n = 0;
        for (const auto& e : audio.events())
            n += e.kind == RecordingAudio::Event::Kind::Play && e.sound == sound;
        return n;
    }
    // Whether the ticking loop plays now.
    bool ticking() const {
        const std::vector<std::string> loops = audio.loopsPlaying();
        return std::find(loops.begin(), loops.end(), "TickTock") != loops.end();
    }

    SaveRecord record;
    ClassRegistry classes;
    RecordingAudio audio;
    ScriptedTimer timer;
    ScriptedRandom random;
    Input input;
    std::unique_ptr<Package> package;
    std::unique_ptr<TriviaScreen> screen;
    std::vector<std::string> states;
};

}  // namespace wh::test
