// The shell frame by frame: start-up, the intro, taking screens over, the three set-up frames,
// the screen-state rows, fades, the status line and the background.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fakes.h"

namespace wh {
namespace {

using test::FakeScene;
using test::ShellRig;
using Json = nlohmann::ordered_json;

// Reads the file on disk and not the shell's record, so a check through it proves that a save
// really took place. A missing or empty file makes parse() throw, which fails the test.
Json savedFile(ShellRig& rig) {
    std::ifstream in(rig.lifecycle.documentsFolder() / "Woolhaven" / "dat.file");
    std::ostringstream s;
    s << in.rdbuf();
    return Json::parse(s.str());
}

TEST(ShellStartUp, IntroLoadsFirstAndIsSteppedOnlyFromTheFirstActivation) {
    ShellRig rig;
    Shell& shell = rig.start();
    ASSERT_EQ(rig.loader.requests.size(), 1u);
    EXPECT_EQ(rig.loader.lastPath(), "ressources/intro");
    EXPECT_EQ(shell.APPSTATE(), ShellState::None);
    EXPECT_TRUE(shell.statusLine().visible);
    EXPECT_EQ(shell.statusLine().text, "loading");
    EXPECT_FALSE(shell.curtainShown());
    EXPECT_EQ(rig.web.calls, std::vector<std::string>{"createAd"});

    // The intro is taken over once loaded completely, not at initialisation.
    auto intro = std::make_unique<test::FakeIntro>(rig.log);
    // The loader takes over ownership, so a plain pointer is kept for the checks. It is valid only
    // until the intro is unloaded and is not used after that.
    test::FakeIntro* raw = intro.get();
    rig.loader.initialise(std::move(intro));
    EXPECT_EQ(shell.screen(), nullptr);
    rig.loader.complete();
    EXPECT_EQ(shell.screen(), raw);
    EXPECT_EQ(shell.APPSTATE(), ShellState::INTRO);
    EXPECT_TRUE(raw->visible);
    EXPECT_FALSE(shell.statusLine().visible);
    EXPECT_EQ(shell.display().getChildIndex(raw), shell.display().numChildren() - 1);

    rig.frames(5);  // not active yet: no loop
    EXPECT_EQ(rig.log.count("intro.Engine"), 0);
    shell.activate();
    EXPECT_EQ(rig.lifecycle.frameRate(), 32);
    EXPECT_TRUE(rig.lifecycle.keepAwake());
    EXPECT_EQ(rig.loopStarts(), 0);  // the music waits for the intro's end

    rig.frames(64);
    EXPECT_EQ(rig.log.count("intro.Engine"), 64);
    EXPECT_FALSE(shell.fading());
    rig.frame();  // current reached frames: the fade-out to home starts, with the music
    // Still 64: the frame that finds the intro at its end starts the fade instead of stepping it
    // once more.
    EXPECT_EQ(rig.log.count("intro.Engine"), 64);
    EXPECT_TRUE(shell.fading());
    // The intro's own state is cleared as the fade starts, so its end is acted on once and not
    // again on each frame of the fade.
    EXPECT_EQ(raw->APPSTATE, AppState::None);
    EXPECT_EQ(rig.loopStarts(), 1);
    EXPECT_EQ(shell.APPSTATE(), ShellState::None);

    rig.frames(9);
    // Still only the intro's request: nothing new is loaded until the screen is fully black, so
    // the old screen stays in place for the whole fade.
    EXPECT_EQ(rig.loader.requests.size(), 1u);
    rig.frame();  // the tenth step: full black, the intro goes, home is asked for
    EXPECT_FALSE(shell.fading());
    EXPECT_EQ(rig.log.count("intro.End"), 1);
    EXPECT_TRUE(rig.loader.requests[0]->unloaded);
    EXPECT_EQ(shell.screen(), nullptr);
    EXPECT_EQ(rig.loader.lastPath(), "ressources/home");
    EXPECT_FALSE(shell.curtainShown());
    // The intro's end sets no status text of its own: the line shows its first text.
    EXPECT_TRUE(shell.statusLine().visible);
    EXPECT_EQ(shell.statusLine().text, "loading");
    // The status line has to be the topmost child, or whatever is added later would cover it.
    EXPECT_EQ(shell.display().getChildIndex(&shell.statusLine()),
              shell.display().numChildren() - 1);
}

TEST(ShellSetUp, ThreeConsecutiveFramesThenAFadeInWithoutEngine) {
    ShellRig rig;
    rig.bootToHomeLoad();
    Shell& shell = *rig.shell;
    FakeScene* home = rig.giveScene(ScreenKind::Home);
    EXPECT_EQ(shell.APPSTATE(), ShellState::GAME);
    EXPECT_EQ(home->mydat, &shell.mydat());
    EXPECT_FALSE(home->visible);
    EXPECT_EQ(shell.display().getChildIndex(home), 0);  // beneath everything

    // log.frame is the number of the last frame run, so first names the next one. Register, Render
    // and Setup must fall on first, first + 1 and first + 2, one step to a frame.
    const int first = rig.log.frame + 1;
    rig.frame();
    EXPECT_EQ(shell.statusLine().text, "registering objects");
    EXPECT_TRUE(shell.statusLine().visible);
    rig.frame();
    EXPECT_EQ(shell.statusLine().text, "rendering objects");
    rig.frame();
    // "placing objects" is set and cleared by the fade-in in the same step.
    EXPECT_EQ(shell.statusLine().text, "");
    EXPECT_FALSE(shell.statusLine().visible);
    EXPECT_EQ(rig.log.framesOf("home.Register"), std::vector<int>{first});
    EXPECT_EQ(rig.log.framesOf("home.Render"), std::vector<int>{first + 1});
    EXPECT_EQ(rig.log.framesOf("home.Setup"), std::vector<int>{first + 2});
    EXPECT_TRUE(home->visible);
    EXPECT_TRUE(shell.curtainShown());
    // A fade-in counts down from 10 tenths, fully black, to 0. It begins in the Setup frame
    // without taking a step there.
    EXPECT_EQ(shell.fadeTenths(), 10);
    EXPECT_FALSE(shell.ready());

    rig.frames(9);  // state is GAME_PLAY but the fade runs: no Engine
    EXPECT_EQ(home->APPSTATE, AppState::GAME_PLAY);
    EXPECT_EQ(rig.log.count("home.Engine"), 0);
    EXPECT_EQ(shell.fadeTenths(), 1);
    rig.frame();  // the fade ends at the start of this frame; the loop then steps the screen
    EXPECT_TRUE(shell.ready());
    EXPECT_FALSE(shell.curtainShown());
    // Traced: Setup and the start of the fade fall on first + 2, nine steps bring it to 1 at first
    // + 11, and the tenth ends it at first + 12. The fade is handled before the screen, so Engine
    // runs in that same frame.
    EXPECT_EQ(rig.log.framesOf("home.Engine"), std::vector<int>{first + 12});
    rig.frame();
    EXPECT_EQ(rig.log.count("home.Engine"), 2);
}

TEST(ShellFade, CurtainCoversTheDeviceScreenAndStepsTenthsExactly) {
    DeviceFacts d;
    d.cpuArchitecture = "ARMv7";
    d.screenWidth = 481;
    d.screenHeight = 801;
    ShellRig rig(d);
    FakeScene* home = rig.bootToHome();
    Shell& shell = *rig.shell;
    const Shape* curtain = shell.curtain();
    ASSERT_NE(curtain, nullptr);
    // 801 x 481 after the swap; (480 - 801) / 2 = -160.5 rounds up to -160.
    EXPECT_DOUBLE_EQ(curtain->x, -160);
    EXPECT_DOUBLE_EQ(curtain->y, -80);
    // Measured in the curtain's own coordinates, so its offset does not enter and the box is the
    // plain size of the screen after the swap.
    const Rect box = curtain->getBounds(curtain);
    EXPECT_DOUBLE_EQ(box.width, 801);
    EXPECT_DOUBLE_EQ(box.height, 481);

    home->APPSTATE = AppState::GAME_HOME;
    rig.frame();
    EXPECT_TRUE(shell.curtainShown());
    // The frame that takes the request only puts the curtain up, still transparent; the first
    // tenth comes with the next frame.
    EXPECT_DOUBLE_EQ(shell.curtain()->alpha, 0);
    EXPECT_EQ(shell.display().getChildIndex(shell.curtain()), shell.display().numChildren() - 1);
    for (int k = 1; k <= 9; ++k) {
        rig.frame();
        EXPECT_EQ(shell.fadeTenths(), k);
        // An exact comparison on purpose. Alpha has to be derived from the whole count of tenths:
        // adding 0.1 three times gives 0.30000000000000004, which is not equal to 3 / 10.0.
        EXPECT_EQ(shell.curtain()->alpha, k / 10.0);
        EXPECT_TRUE(shell.fading());
    }
    rig.frame();
    EXPECT_FALSE(shell.fading());
    EXPECT_FALSE(shell.curtainShown());
    EXPECT_EQ(rig.log.count("home.End"), 1);
}

// APPSTATE is a single value and not a queue. The shell looks at it once a frame, so a request
// that is overwritten before then leaves no trace: in the first half the way home is lost, in the
// second the save.
TEST(ShellLoop, OnlyTheLastOfTwoValuesActs) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    Shell& shell = *rig.shell;
    // The changed number serves as a marker: finding it in the file shows whether the save request
    // was carried out.
    shell.mydat().avail = 7;
    home->APPSTATE = AppState::GAME_HOME;
    home->APPSTATE = AppState::GAME_SAVE;
    rig.frame();
    EXPECT_FALSE(shell.fading());
    EXPECT_EQ(shell.APPSTATE(), ShellState::GAME);
    EXPECT_EQ(home->APPSTATE, AppState::GAME_PLAY);
    EXPECT_EQ(savedFile(rig)["avail"], 7);

    home->APPSTATE = AppState::GAME_SAVE;
    home->APPSTATE = AppState::GAME_HOME;
    shell.mydat().avail = 8;
    rig.frame();
    EXPECT_TRUE(shell.fading());
    EXPECT_EQ(savedFile(rig)["avail"], 7);  // the save request was overwritten: never acted on
}

TEST(ShellLoop, MusicSetSwitchesTheMusicAndSavesInTheSameFrame) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    Shell& shell = *rig.shell;
    ASSERT_TRUE(shell.musicPlaying());
    // Booting may already have stepped the screen, so the later check compares with this count and
    // not with zero.
    const int engines = rig.log.count("home.Engine");

    // The request carries no value of its own. The screen first changes the flag in the record,
    // then MUSIC_SET makes the shell bring the music into line with it and save.
    shell.mydat().music = false;
    home->APPSTATE = AppState::MUSIC_SET;
    rig.frame();
    EXPECT_FALSE(shell.musicPlaying());
    EXPECT_TRUE(rig.audio.loopsPlaying().empty());
    EXPECT_EQ(savedFile(rig)["music"], false);
    EXPECT_EQ(home->APPSTATE, AppState::GAME_PLAY);
    EXPECT_EQ(rig.log.count("home.Engine"), engines);  // the request costs that frame's Engine

    shell.mydat().music = true;
    home->APPSTATE = AppState::MUSIC_SET;
    rig.frame();
    EXPECT_TRUE(shell.musicPlaying());
    EXPECT_EQ(rig.audio.loopsPlaying().size(), 1u);
    EXPECT_EQ(savedFile(rig)["music"], true);
    // Starting again while it plays replaces the channel: never two at once.
    home->APPSTATE = AppState::MUSIC_SET;
    rig.frame();
    EXPECT_EQ(rig.audio.loopsPlaying().size(), 1u);
}

TEST(ShellLoop, AFailedSaveIsTracedKeepsTheOldFileAndTheNextSavePointWrites) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    Shell& shell = *rig.shell;
    bool diskFull = true;
    // The hook makes the Write step fail by returning false. It captures diskFull by reference, so
    // the test can end the fault later without installing another hook.
    shell.saveFile().setWriteHook(
        [&](SaveWriteStep s, size_t) { return !(diskFull && s == SaveWriteStep::Write); });
    shell.mydat().avail = 6;
    home->APPSTATE = AppState::GAME_SAVE;
    rig.frame();
    EXPECT_TRUE(shell.savePending());
    EXPECT_TRUE(rig.trace.contains("the old file is kept"));
    // The value from before the change is still in the file: a failed write must not damage the
    // last good save.
    EXPECT_EQ(savedFile(rig)["avail"], 1);
    EXPECT_EQ(home->APPSTATE, AppState::GAME_PLAY);  // the game goes on

    diskFull = false;
    // The pending mark is cleared here by a save that the game asks for again; the test does not
    // expect the shell to retry between save points.
    home->APPSTATE = AppState::GAME_SAVE;
    rig.frame();
    EXPECT_FALSE(shell.savePending());
    EXPECT_EQ(savedFile(rig)["avail"], 6);
}

TEST(ShellLoop, UnknownAndEmptyStatesAreLeftAlone) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    // A text that is no state never becomes one; a value outside the table, like a state the
    // shell has no row for on this screen, is left alone.
    for (const char* word : {"BOGUS", "game_play", "GAME_PLAY "}) {
        // The lookup is exact: lower case and a trailing blank are both refused, not tidied up.
        EXPECT_FALSE(appStateFromText(word).has_value()) << word;
    }
    for (AppState state : {AppState::None, static_cast<AppState>(250), AppState::INTRO}) {
        SCOPED_TRACE(text(state));
        // Clearing the log first means that its being empty afterwards covers these three frames
        // alone, and that Engine was not called in them either.
        rig.log.calls.clear();
        home->APPSTATE = state;
        rig.frames(3);
        EXPECT_TRUE(rig.log.calls.empty());
        // Left alone also means not put back to GAME_PLAY: the screen stays idle until something
        // sets its state again.
        EXPECT_EQ(home->APPSTATE, state);
        EXPECT_FALSE(rig.shell->fading());
    }
}

TEST(ShellLoop, WebRowsReturnToPlayAndTellTheWebLayer) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    Shell& shell = *rig.shell;
    struct Case {
        AppState state;
        const char* call;
        bool open;
    };
    const Case cases[] = {
        {AppState::HOME_WEB, "maker", true},
        {AppState::HOME_WEB_CLOSE, "closePanel", false},
        {AppState::HOME_WEB_SCORE, "score_init", true},
        {AppState::HOME_WEB_CLOSE, "closePanel", false},
        {AppState::HOME_WEB_CLOSE, "closePanel", false},  // nothing open: flag only
        {AppState::HOME_WEB_INVITE, "invite_init", true}};
    // The cases run on one shell in the order listed, and each starts from the panel state the one
    // before it left. Reordering them would change what the second HOME_WEB_CLOSE in a row tests.
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.state));
        // Emptied for each case, so the comparison below proves that exactly one call was made in
        // this frame.
        rig.web.calls.clear();
        home->APPSTATE = c.state;
        rig.frame();
        EXPECT_EQ(rig.web.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(shell.webPanelOpen(), c.open);
        EXPECT_EQ(home->APPSTATE, AppState::GAME_PLAY);
    }
}

TEST(ShellLoop, ResetDialogHoldsTheHomeScreenUntilAnswered) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    Shell& shell = *rig.shell;
    home->APPSTATE = AppState::HOME_RESET;
    rig.frame();
    // The cleared state is what holds the screen: with None there is no row to act on, so Engine
    // is not called while the dialog is up.
    EXPECT_EQ(home->APPSTATE, AppState::None);
    EXPECT_TRUE(shell.resetDialogShown());
    EXPECT_EQ(rig.dialog.shows, 1);
    rig.log.calls.clear();
    rig.frames(5);
    EXPECT_TRUE(rig.log.calls.empty());
    // Activation with the dialog up does not re-arm the screen under it.
    shell.deactivate();
    shell.activate();
    EXPECT_EQ(rig.log.count("home.Resume"), 0);

    shell.cancel_reset();
    EXPECT_EQ(rig.dialog.closes, 1);
    // The log was emptied after the dialog opened, so this one Resume is the cancel's own; the
    // activation above added none. Resuming puts the screen back into play, and Engine follows on
    // the next frame.
    EXPECT_EQ(rig.log.count("home.Resume"), 1);
    EXPECT_EQ(home->APPSTATE, AppState::GAME_PLAY);
    rig.frame();
    EXPECT_EQ(rig.log.count("home.Engine"), 1);
}

TEST(ShellLoop, ConfirmedResetRebuildsTheRecordAndRestartsTheIntroWithoutAFade) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    Shell& shell = *rig.shell;
    shell.mydat().avail = 30;
    shell.mydat().uid = "42,";
    // The altered record is written out first. Otherwise the checks on the file at the end could
    // pass without the reset having rewritten it.
    shell.writeSave();
    home->APPSTATE = AppState::HOME_RESET;
    rig.frame();
    // Taken before the reset, which adds a request for the intro. Index loads - 1 is therefore
    // still the home screen, the one that must be unloaded.
    const size_t loads = rig.loader.requests.size();
    shell.reset_game();
    EXPECT_FALSE(shell.musicPlaying());
    EXPECT_FALSE(shell.fading());
    // No frame has been run since reset_game(), so ending the screen and asking for the intro
    // happen within the call itself.
    EXPECT_EQ(rig.log.count("home.End"), 1);
    EXPECT_TRUE(rig.loader.requests[loads - 1]->unloaded);
    EXPECT_EQ(rig.loader.lastPath(), "ressources/intro");
    EXPECT_EQ(rig.dialog.closes, 1);
    EXPECT_EQ(shell.mydat().avail, 1);
    const Json j = savedFile(rig);
    EXPECT_EQ(j["avail"], 1);
    // The key must be gone, not merely empty: a new record has no uid at all.
    EXPECT_FALSE(j.contains("uid"));
    EXPECT_FALSE(j.contains("control"));
}

TEST(ShellBackground, FadeOutEndingInTheBackgroundUnloadsAndLoadsButSetUpWaits) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    Shell& shell = *rig.shell;
    // The screen names its target in game before it asks for the load; the path is used only when
    // the fade-out has ended.
    home->game = "ressources/level_3";
    home->APPSTATE = AppState::HOME_LOAD;
    rig.frame();  // the fade-out starts
    shell.deactivate();
    // The rate is lowered, not set to zero, so frames still arrive in the background; the fade and
    // the unloading below depend on them.
    EXPECT_EQ(rig.lifecycle.frameRate(), 0.2);
    EXPECT_FALSE(shell.musicPlaying());
    EXPECT_FALSE(shell.display().visible);
    EXPECT_EQ(rig.log.count("home.Pause"), 0);  // own state is none during the fade-out

    rig.frames(10);  // background frames: the fade goes on
    EXPECT_EQ(rig.log.count("home.End"), 1);
    EXPECT_EQ(rig.loader.lastPath(), "ressources/level_3");
    FakeScene* level = rig.giveScene(ScreenKind::Level, false);  // initialised is enough
    EXPECT_EQ(shell.screen(), level);
    // The level's number is taken from the end of its path: "ressources/level_3" gives "3".
    EXPECT_EQ(level->req, "3");
    // The level is already taken over, yet frames in the background do not start its set-up;
    // Register waits for the activation below.
    rig.frames(5);
    EXPECT_EQ(rig.log.count("level.Register"), 0);

    shell.activate();
    EXPECT_EQ(rig.log.count("level.Resume"), 0);  // not set up yet: nothing to resume
    EXPECT_TRUE(shell.musicPlaying());
    // Three frames are exactly enough for Register, Render and Setup, so the set-up starts from
    // its first step and skips none.
    rig.frames(3);
    EXPECT_EQ(rig.log.count("level.Register"), 1);
    EXPECT_EQ(rig.log.count("level.Setup"), 1);

    // Once set up, activation changes reach the screen.
    shell.deactivate();
    EXPECT_EQ(rig.log.count("level.Pause"), 1);
    shell.activate();
    EXPECT_EQ(rig.log.count("level.Resume"), 2);  // Setup's own and the activation's
}

TEST(ShellBackground, DeactivationFreezesTheIntro) {
    ShellRig rig;
    Shell& shell = rig.start();
    test::FakeIntro* intro = rig.giveIntro();
    shell.activate();
    rig.frames(10);
    shell.deactivate();
    rig.frames(10);
    // The ten background frames do not count. 10 before and 54 after make 64, the intro's full
    // length, and the frame after that starts the fade, just as in an uninterrupted run.
    EXPECT_EQ(intro->current, 10);
    shell.activate();
    rig.frames(54);
    EXPECT_EQ(intro->current, 64);
    EXPECT_FALSE(shell.fading());
    rig.frame();
    EXPECT_TRUE(shell.fading());
}

TEST(ShellLoad, FailingLevelGoesHomeAndFailingHomeOrIntroExits) {
    {
        ShellRig rig;
        FakeScene* home = rig.bootToHome();
        home->game = levelPath(5);
        rig.navigate(*home, AppState::HOME_LOAD);
        // A level that cannot be loaded is not fatal: the failure is traced, home is requested in
        // its place and the game goes on without an exit request.
        rig.loader.fail("level_5/package.json: missing");
        EXPECT_TRUE(rig.trace.contains("could not load ressources/level_5"));
        EXPECT_EQ(rig.loader.lastPath(), "ressources/home");
        EXPECT_EQ(rig.shell->statusLine().text, "loading main");
        EXPECT_EQ(rig.lifecycle.exitRequests(), 0);
        rig.giveScene(ScreenKind::Home);
        EXPECT_EQ(rig.shell->APPSTATE(), ShellState::GAME);
    }
    // Home is what a failed level falls back on, so when home or the intro itself fails there is
    // nothing left to show and the shell ends with exit code 1, keeping the loader's message.
    for (int failAt : {0, 1}) {  // 0: the intro, 1: the home screen
        SCOPED_TRACE(failAt);
        // Each round gets a folder of its own, so a save left by the first cannot influence the
        // second.
        ShellRig rig({}, test::freshFolder(std::to_string(failAt)));
        if (failAt == 0) {
            rig.start();
        } else {
            rig.bootToHomeLoad();
        }
        rig.loader.fail("broken");
        EXPECT_EQ(rig.lifecycle.exitRequests(), 1);
        EXPECT_EQ(rig.shell->exitCode(), 1);
        EXPECT_NE(rig.shell->fatalError().find("broken"), std::string::npos);
        EXPECT_TRUE(rig.trace.contains("cannot start"));
    }
}

TEST(ShellLoad, APackageWithTheWrongKindOfScreenCountsAsFailed) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    home->game = levelPath(2);
    rig.navigate(*home, AppState::HOME_LOAD);
    // The false leaves the package initialised but not complete, so the wrong kind is noticed as
    // soon as the screen is handed over. From there it takes the same way as a load failure, back
    // to home.
    rig.giveScene(ScreenKind::Trivia, false);
    EXPECT_EQ(rig.shell->screen(), nullptr);
    EXPECT_TRUE(rig.trace.contains("no level screen"));
    EXPECT_EQ(rig.loader.lastPath(), "ressources/home");
}

TEST(ShellLoad, HomeExitFadesOutWithoutTextAndExits) {
    ShellRig rig;
    FakeScene* home = rig.bootToHome();
    home->APPSTATE = AppState::HOME_EXIT;
    rig.frame();
    EXPECT_EQ(home->APPSTATE, AppState::None);
    // Nine steps of the fade must not request the exit yet; it comes with the tenth, at full
    // black, like any other change of screen.
    rig.frames(9);
    EXPECT_EQ(rig.lifecycle.exitRequests(), 0);
    rig.frame();
    EXPECT_EQ(rig.lifecycle.exitRequests(), 1);
    // A chosen exit ends with 0, which tells it apart from the 1 of a failed start.
    EXPECT_EQ(rig.shell->exitCode(), 0);
    EXPECT_EQ(rig.shell->statusLine().text, "");  // the last fade-in left it empty
}

}  // namespace
}  // namespace wh
