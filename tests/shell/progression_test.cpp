// Which screen follows which: going on, replaying, going home and choosing a level, with the
// level number handed to the next screen and the banner shown only around levels.

#include <gtest/gtest.h>

#include "fakes.h"

namespace wh {
namespace {

using test::FakeScene;
using test::ShellRig;

// Boots to the home screen and starts level n from it; returns the live level screen.
FakeScene* playLevel(ShellRig& rig, int n) {
    FakeScene* home = rig.bootToHome();
    home->game = levelPath(n);
    // Returns once the fade-out is over and the next load has been asked for, so a scene can be
    // given straight away.
    rig.navigate(*home, AppState::HOME_LOAD);
    FakeScene* level = rig.giveScene(ScreenKind::Level);
    // Three set-up frames and ten of fade-in; after them the level is live and its state changes
    // are acted on.
    rig.frames(3 + 10);
    return level;
}

// The flag in the level's record decides: unplayed leads to the trivia screen with the same
// number, played leads to the number plus one, and after 62 to home. For example level 5 unplayed
// loads "ressources/trivia" with req "5"; from there, with the flag set, "ressources/level_6"
// follows with req "6".
TEST(Progression, GoingOnFollowsTheQuizFlags) {
    struct Case {
        const char* what;
        ScreenKind from;  // a level or the trivia screen after it
        int level;
        bool quizPlayed;
        const char* nextPath;
        ScreenKind nextKind;
        const char* nextReq;  // handed to the next screen ("" for home)
        const char* status;
    };
    const Case cases[] = {
        {"level 1 -> 2 (its quiz counts as played)", ScreenKind::Level, 1, true,
         "ressources/level_2", ScreenKind::Level, "2", "loading game"},
        {"level 5, quiz unplayed -> trivia 5", ScreenKind::Level, 5, false, "ressources/trivia",
         ScreenKind::Trivia, "5", "loading game"},
        {"trivia after 5 -> level 6", ScreenKind::Trivia, 5, true, "ressources/level_6",
         ScreenKind::Level, "6", "loading game"},
        {"level 5 again, quiz played -> level 6", ScreenKind::Level, 5, true, "ressources/level_6",
         ScreenKind::Level, "6", "loading game"},
        {"level 61 -> 62", ScreenKind::Level, 61, true, "ressources/level_62", ScreenKind::Level,
         "62", "loading game"},
        {"level 62, quiz unplayed -> trivia 62", ScreenKind::Level, 62, false, "ressources/trivia",
         ScreenKind::Trivia, "62", "loading game"},
        {"trivia after 62 -> home", ScreenKind::Trivia, 62, true, "ressources/home",
         ScreenKind::Home, "", "loading main"},
        {"level 62, quiz played -> home", ScreenKind::Level, 62, true, "ressources/home",
         ScreenKind::Home, "", "loading main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // `c` is a reference into the array, so the subtraction gives the case's index and each
        // case gets its own folder and record.
        ShellRig rig({}, test::freshFolder(std::to_string(&c - cases)));
        FakeScene* screen = playLevel(rig, c.level);
        Shell& shell = *rig.shell;
        if (c.from == ScreenKind::Trivia) {
            // Leave the level for its quiz first.
            shell.mydat().levelRecord(c.level)->trivia = false;
            // With the flag just cleared, going on leads to the quiz rather than to the next
            // level.
            rig.navigate(*screen, AppState::GAME_CONTINUE);
            ASSERT_EQ(rig.loader.lastPath(), "ressources/trivia");
            screen = rig.giveScene(ScreenKind::Trivia);
            rig.frames(3 + 10);
            // The trivia screen carries the number of the level it follows, from which the next
            // level is worked out.
            EXPECT_EQ(screen->req, std::to_string(c.level));
        }
        // Must be set before the state below, since the next frame reads it to choose the path.
        shell.mydat().levelRecord(c.level)->trivia = c.quizPlayed;
        // Stepped by hand instead of through the rig's navigate, so that the first frame can be
        // seen apart: it consumes the request and sets the text, and the ten fade-out frames that
        // follow bring the line into view and ask for the load.
        screen->APPSTATE = AppState::GAME_CONTINUE;
        rig.frame();
        EXPECT_EQ(screen->APPSTATE, AppState::None);
        EXPECT_EQ(shell.statusLine().text, c.status);
        EXPECT_FALSE(shell.statusLine().visible);  // set while the line is still hidden
        rig.frames(10);
        EXPECT_TRUE(shell.statusLine().visible);
        EXPECT_EQ(rig.loader.lastPath(), c.nextPath);
        FakeScene* next = rig.giveScene(c.nextKind);
        EXPECT_EQ(next->req, c.nextReq);
        // Compares addresses: the next screen works on the shell's own record, not on a copy.
        EXPECT_EQ(next->mydat, &shell.mydat());
    }
}

TEST(Progression, ReplayReloadsTheSameLevelAndHomeGoesHome) {
    ShellRig rig;
    FakeScene* level = playLevel(rig, 9);
    Shell& shell = *rig.shell;
    // Remembers the index of the level's load now, because the replay appends another request and
    // the last one would then be the wrong one.
    const size_t levelLoad = rig.loader.requests.size() - 1;
    level->APPSTATE = AppState::GAME_REPLAY;
    rig.frame();
    EXPECT_EQ(shell.statusLine().text, "reloading");
    rig.frames(10);
    EXPECT_EQ(rig.log.count("level.End"), 1);
    // Replaying is a full reload: the old level is ended and its load unloaded, although the same
    // path is asked for again.
    EXPECT_TRUE(rig.loader.requests[levelLoad]->unloaded);
    EXPECT_EQ(rig.loader.lastPath(), "ressources/level_9");
    FakeScene* again = rig.giveScene(ScreenKind::Level);
    EXPECT_EQ(again->req, "9");
    rig.frames(3 + 10);

    again->APPSTATE = AppState::GAME_HOME;
    rig.frame();
    EXPECT_EQ(shell.statusLine().text, "loading main");
    rig.frames(10);
    EXPECT_EQ(rig.loader.lastPath(), "ressources/home");
}

// Only a whole path naming a level from 1 to 62 is accepted; anything else falls back to home. So
// 63 and 0 fail by range, and "ressources/level_7/../../../etc" fails although it begins like a
// valid choice.
TEST(Progression, TheHomeScreensChoiceIsCheckedBeforeItIsLoaded) {
    struct Case {
        std::string game;
        const char* path;
        // Null marks a refused choice, for which the loop expects the home status text and gives
        // no level scene.
        const char* req;
    };
    const Case cases[] = {
        {"ressources/level_7", "ressources/level_7", "7"},
        {"ressources/level_12", "ressources/level_12", "12"},
        {"ressources/level_63", "ressources/home", nullptr},
        {"ressources/level_0", "ressources/home", nullptr},
        {"ressources/level_7/../../../etc", "ressources/home", nullptr},
        {"/etc/passwd", "ressources/home", nullptr},
        {"", "ressources/home", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        ShellRig rig({}, test::freshFolder(std::to_string(&c - cases)));
        FakeScene* home = rig.bootToHome();
        home->game = c.game;
        rig.navigate(*home, AppState::HOME_LOAD);
        EXPECT_EQ(rig.loader.lastPath(), c.path);
        if (c.req) {
            EXPECT_EQ(rig.shell->statusLine().text, "loading game");
            EXPECT_EQ(rig.giveScene(ScreenKind::Level)->req, c.req);
        } else {
            EXPECT_EQ(rig.shell->statusLine().text, "loading main");
        }
    }
}

TEST(Progression, ABadLevelNumberToGoOnFromGoesHome) {
    ShellRig rig;
    FakeScene* level = playLevel(rig, 4);
    // The text starts with a valid digit, so reading only the leading number would go on to level
    // 5; the whole string has to be a number.
    level->req = "4; rm -rf";
    rig.navigate(*level, AppState::GAME_CONTINUE);
    EXPECT_EQ(rig.loader.lastPath(), "ressources/home");
}

TEST(Progression, BannerIsUpFromALevelLoadToTheNextHomeOrTriviaLoad) {
    ShellRig rig;
    FakeScene* level = playLevel(rig, 3);
    EXPECT_EQ(rig.web.calls,
              (std::vector<std::string>{"createAd", "hideAd", "showAd"}));  // home, then level
    // An unplayed quiz makes the trivia screen the next load, and that load takes the banner down;
    // with the flag set, level 4 would follow instead.
    rig.shell->mydat().levelRecord(3)->trivia = false;
    rig.navigate(*level, AppState::GAME_CONTINUE);
    EXPECT_EQ(rig.web.calls.back(), "hideAd");
}

}  // namespace
}  // namespace wh
