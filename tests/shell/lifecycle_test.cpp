// Going to the background and coming back, the device keys and the music: what each activation
// and deactivation does, in which order, to which screen, and when the music plays.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fakes.h"
#include "runtime/host/headless_host.h"

namespace wh {
namespace {

using test::CallLog;
using test::FakeScene;
using test::ShellRig;

// The calls of a log without their frame numbers.
std::vector<std::string> steps(const CallLog& log) {
    std::vector<std::string> out;
    for (const auto& c : log.calls) out.push_back(c.substr(c.find(':') + 1));
    return out;
}

// Frame-rate, keep-awake and music changes go into the screen's call log, marked when the
// shell's display was hidden at that moment.
void recordDeviceCalls(ShellRig& rig) {
    auto note = [&rig](const std::string& what) {
        rig.log.add(rig.shell->display().visible ? what : what + " (hidden)");
    };
    rig.lifecycle.observe([&rig, note](BasicLifecycle::Call call) {
        if (call == BasicLifecycle::Call::FrameRate) {
            std::ostringstream text;
            text << "fps " << rig.lifecycle.frameRate();
            note(text.str());
        } else {
            note(rig.lifecycle.keepAwake() ? "awake" : "may sleep");
        }
    });
    rig.audio.observe([note](const RecordingAudio::Event& e) {
        if (e.kind == RecordingAudio::Event::Kind::Loop) note("loop " + e.sound);
        if (e.kind == RecordingAudio::Event::Kind::Stop) note("stop");
    });
}

// Start-up with the record's music set to `music`, the intro, and the home screen set up and
// faded in.
FakeScene* bootToHome(ShellRig& rig, bool music) {
    rig.start();
    rig.shell->mydat().music = music;
    rig.giveIntro();
    rig.shell->activate();
    rig.frames(64 + 1 + 10);
    FakeScene* home = rig.giveScene(ScreenKind::Home);
    rig.frames(3 + 10);
    return home;
}

// From the home screen to level 3, taken over and stepped through `setUpFrames` of its three
// set-up frames (3: set up, and its fade-in over too).
FakeScene* bootToLevel(ShellRig& rig, bool music, int setUpFrames = 3) {
    FakeScene* home = bootToHome(rig, music);
    home->game = levelPath(3);
    rig.navigate(*home, AppState::HOME_LOAD);
    FakeScene* level = rig.giveScene(ScreenKind::Level, false);
    rig.frames(setUpFrames);
    if (setUpFrames >= 3) rig.frames(10);
    return level;
}

TEST(ShellActivation, DeactivationAndActivationRunTheirStepsInOrder) {
    struct Case {
        const char* name;
        std::function<void(ShellRig&)> reach;
        std::vector<std::string> deactivation;  // then the display is hidden
        std::vector<std::string> activation;    // then the display is shown
    };
    const std::vector<Case> cases = {
        {"a level being played, music on",
         [](ShellRig& rig) { bootToLevel(rig, true); },
         {"may sleep", "stop", "level.Pause", "fps 0.2"},
         {"awake (hidden)", "fps 32 (hidden)", "loop Music (hidden)", "level.Resume"}},
        {"a level being played, music off",
         [](ShellRig& rig) { bootToLevel(rig, false); },
         {"may sleep", "level.Pause", "fps 0.2"},
         {"awake (hidden)", "fps 32 (hidden)", "level.Resume"}},
        // Taken over, its Register has run but not its Setup: nothing to pause or resume yet,
        // every other step runs.
        {"a level in its set-up frames",
         [](ShellRig& rig) { bootToLevel(rig, true, 1); },
         {"may sleep", "stop", "fps 0.2"},
         {"awake (hidden)", "fps 32 (hidden)", "loop Music (hidden)"}},
        // The home screen paused itself for the dialog; it is resumed only by the dialog's
        // cancel, but the music follows the shell's own state.
        {"the home screen under the reset dialog",
         [](ShellRig& rig) {
             FakeScene* home = bootToHome(rig, true);
             home->APPSTATE = AppState::HOME_RESET;
             rig.frame();
         },
         {"may sleep", "stop", "home.Pause", "fps 0.2"},
         {"awake (hidden)", "fps 32 (hidden)", "loop Music (hidden)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRig rig({}, test::freshFolder(c.name));
        c.reach(rig);
        Shell& shell = *rig.shell;
        ASSERT_EQ(shell.APPSTATE(), ShellState::GAME);
        recordDeviceCalls(rig);

        rig.log.calls.clear();
        shell.deactivate();
        EXPECT_EQ(steps(rig.log), c.deactivation);
        EXPECT_FALSE(shell.display().visible);
        EXPECT_FALSE(rig.lifecycle.keepAwake());
        EXPECT_TRUE(rig.audio.loopsPlaying().empty());

        // The loop stands still in the background: the screen is not touched at all.
        rig.log.calls.clear();
        rig.frames(3);
        EXPECT_EQ(steps(rig.log), std::vector<std::string>{});

        const int loopsBefore = rig.loopStarts();
        shell.activate();
        EXPECT_EQ(steps(rig.log), c.activation);
        EXPECT_TRUE(shell.display().visible);
        EXPECT_EQ(rig.lifecycle.frameRate(), 32);
        EXPECT_TRUE(rig.lifecycle.keepAwake());
        // The music, when on, plays from its start on one new channel.
        const bool music = shell.mydat().music;
        EXPECT_EQ(rig.loopStarts(), loopsBefore + (music ? 1 : 0));
        EXPECT_EQ(rig.audio.loopsPlaying().size(), music ? 1u : 0u);
    }
}

// Own state none: during a fade-out, or while the next package loads after it.
TEST(ShellActivation, NoScreenIsTouchedAndNoMusicReturnsWhileNoScreenIsLive) {
    for (const int extraFrames : {0, 10}) {
        SCOPED_TRACE(extraFrames == 0 ? "during the fade-out" : "while the level loads");
        ShellRig rig({}, test::freshFolder(std::to_string(extraFrames)));
        FakeScene* home = bootToHome(rig, true);
        Shell& shell = *rig.shell;
        home->game = levelPath(3);
        home->APPSTATE = AppState::HOME_LOAD;
        rig.frames(1 + extraFrames);
        ASSERT_EQ(shell.APPSTATE(), ShellState::None);
        ASSERT_TRUE(shell.musicPlaying());

        shell.deactivate();
        EXPECT_FALSE(shell.musicPlaying());
        EXPECT_FALSE(shell.display().visible);
        EXPECT_EQ(rig.lifecycle.frameRate(), 0.2);
        const int loops = rig.loopStarts();
        shell.activate();
        EXPECT_EQ(rig.loopStarts(), loops);
        EXPECT_FALSE(shell.musicPlaying());
        EXPECT_TRUE(shell.display().visible);
        EXPECT_EQ(rig.log.count("home.Pause"), 0);
        EXPECT_EQ(rig.log.count("home.Resume"), 1);  // its Setup's own only

        // Taking the level over and setting it up leaves the music alone ...
        rig.frames(10 - extraFrames);
        FakeScene* level = rig.giveScene(ScreenKind::Level, false);
        rig.frames(3 + 10);
        ASSERT_EQ(level->APPSTATE, AppState::GAME_PLAY);
        EXPECT_FALSE(shell.musicPlaying());
        // ... until the next activation while it is live.
        shell.deactivate();
        shell.activate();
        EXPECT_EQ(rig.loopStarts(), loops + 1);
        EXPECT_TRUE(shell.musicPlaying());
        EXPECT_EQ(rig.log.count("level.Resume"), 2);  // Setup's own and the activation's
    }
}

// The shell listens for activation only in the background and for deactivation only while
// active, so a repeated report of either does nothing.
TEST(ShellActivation, RepeatedReportsAreIgnored) {
    ShellRig rig;
    Shell& shell = rig.start();
    rig.giveIntro();
    // Not yet active: a deactivation is not heard; the package's own rate stays, the display
    // stays shown and the loop does not run.
    shell.deactivate();
    EXPECT_EQ(rig.lifecycle.frameRate(), 24);
    EXPECT_TRUE(shell.display().visible);
    rig.frames(2);
    EXPECT_EQ(rig.log.count("intro.Engine"), 0);
    shell.activate();
    rig.frames(2);
    EXPECT_EQ(rig.log.count("intro.Engine"), 2);

    ShellRig levelRig({}, test::freshFolder("level"));
    bootToLevel(levelRig, true);
    const int loops = levelRig.loopStarts();
    levelRig.shell->activate();  // already active
    EXPECT_EQ(levelRig.loopStarts(), loops);
    EXPECT_EQ(levelRig.log.count("level.Resume"), 1);
    levelRig.shell->deactivate();
    levelRig.shell->deactivate();
    EXPECT_EQ(levelRig.log.count("level.Pause"), 1);
    levelRig.shell->activate();
    EXPECT_EQ(levelRig.loopStarts(), loops + 1);
    EXPECT_EQ(levelRig.log.count("level.Resume"), 2);
}

// Every start and stop of the music over a run: it starts at the intro's end, at "MUSIC_SET"
// on and at an activation while a screen is live, stops at "MUSIC_SET" off and at every
// deactivation, plays on across fades and loads, and never plays on two channels.
TEST(ShellMusic, StartsAndStopsOnlyAtItsMoments) {
    ShellRig rig;
    Shell& shell = rig.start();
    FakeScene* home = nullptr;
    FakeScene* level = nullptr;
    auto musicSet = [&](bool on) {
        shell.mydat().music = on;
        home->APPSTATE = AppState::MUSIC_SET;
        rig.frame();
    };
    struct Step {
        const char* name;
        std::function<void()> run;
        int loopStarts;
        bool playing;
    };
    const std::vector<Step> script = {
        {"start-up and the intro's 64 frames",
         [&] {
             rig.giveIntro();
             shell.activate();
             rig.frames(64);
         },
         0, false},
        {"the intro ends: the fade-out starts with the music",
         [&] {
             rig.frame();
             EXPECT_TRUE(shell.fading());
         },
         1, true},
        {"the fade-out, the home load and set-up",
         [&] {
             rig.frames(10);
             home = rig.giveScene(ScreenKind::Home);
             rig.frames(3 + 10);
         },
         1, true},
        {"MUSIC_SET on while playing starts it again", [&] { musicSet(true); }, 2, true},
        {"MUSIC_SET off", [&] { musicSet(false); }, 2, false},
        {"activation with the music off",
         [&] {
             shell.deactivate();
             shell.activate();
         },
         2, false},
        {"MUSIC_SET on", [&] { musicSet(true); }, 3, true},
        {"to a level and through its set-up",
         [&] {
             home->game = levelPath(2);
             rig.navigate(*home, AppState::HOME_LOAD);
             level = rig.giveScene(ScreenKind::Level, false);
             rig.frames(3 + 10);
         },
         3, true},
        {"deactivation", [&] { shell.deactivate(); }, 3, false},
        {"activation in the level", [&] { shell.activate(); }, 4, true},
        {"home again",
         [&] {
             rig.navigate(*level, AppState::GAME_HOME);
             home = rig.giveScene(ScreenKind::Home);
             rig.frames(3 + 10);
         },
         4, true},
    };
    for (const Step& step : script) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(rig.loopStarts(), step.loopStarts);
        EXPECT_EQ(rig.audio.loopsPlaying().size(), step.playing ? 1u : 0u);
        EXPECT_EQ(shell.musicPlaying(), step.playing);
    }
}

// Through the headless host: a key whose default action nobody cancels is the system's, and the
// back key's is to leave the game.
TEST(ShellKeys, DeviceKeysAreSwallowedWhileActiveAndOtherKeysPassOn) {
    HeadlessHost host({}, test::freshFolder());
    test::ScriptedLoader loader;
    ShellServices services;
    services.loader = &loader;
    Shell shell(std::move(services));
    host.start(shell);
    // A screen's own key handler (a level in the "keys" mode) hears every key.
    std::vector<int> heard;
    ListenerHandle screenKeys = host.input().addKeyDownListener([&](int key) {
        heard.push_back(key);
        return false;
    });

    const std::vector<int> deviceKeys = {keys::Back, keys::Menu, keys::Search};
    const std::vector<int> otherKeys = {keys::Space, keys::Left,  keys::Up, keys::Right,
                                        keys::Down,  keys::Enter, 'A'};
    struct Phase {
        const char* name;
        std::function<void()> enter;
        bool swallowed;
    };
    const std::vector<Phase> phases = {
        {"from start-up on", [] {}, true},
        {"active", [&] { host.activate(); }, true},
        {"in the background", [&] { host.deactivate(); }, false},
        {"active again", [&] { host.activate(); }, true},
    };
    bool left = false;
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        phase.enter();
        EXPECT_EQ(shell.listeningForKeys(), phase.swallowed);
        heard.clear();
        for (int key : deviceKeys) {
            EXPECT_EQ(host.keyDown(key), phase.swallowed) << key;
            // Outside the game the back key does what the system does: it leaves.
            left = left || (!phase.swallowed && key == keys::Back);
            EXPECT_EQ(host.exitRequested(), left) << key;
        }
        for (int key : otherKeys) EXPECT_FALSE(host.keyDown(key)) << key;
        std::vector<int> all = deviceKeys;
        all.insert(all.end(), otherKeys.begin(), otherKeys.end());
        EXPECT_EQ(heard, all);
    }
}

}  // namespace
}  // namespace wh
