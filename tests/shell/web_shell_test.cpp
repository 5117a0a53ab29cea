// The real web layer run by the shell: pumped each frame, handed the save record, and the
// uid the score server accepted written to the save file.

#include <gtest/gtest.h>

#include "tests/shell/fakes.h"
#include "tests/shell/web_fakes.h"

namespace wh {
namespace {

TEST(WebShell, TheShellPumpsTheWebLayerAndWritesTheAcceptedUid) {
    test::WebRig web;
    web.make();
    test::ShellRig rig;
    rig.webLayer = web.panels.get();
    test::FakeScene* home = rig.bootToHome();
    // The banner was made hidden at start-up and loaded again when home started loading.
    const HeadlessViewRecord& banner = *web.views.views().front();
    EXPECT_FALSE(banner.shown);
    EXPECT_EQ(banner.loads.size(), 2u);

    rig.shell->mydat().view = ViewRect{10, 20, 340, 240};
    home->APPSTATE = AppState::HOME_WEB_SCORE;
    rig.frame();
    EXPECT_EQ(home->APPSTATE, AppState::GAME_PLAY);
    auto frames = [&](const std::function<bool()>& done) {
        return test::pumpUntil([&] { rig.frame(); }, done);
    };
    ASSERT_TRUE(frames([&] { return web.loginView() != nullptr; }));
    EXPECT_EQ(web.loginView()->viewport.y, 20);
    web.returnFromLogin("code=good-code&state=" + web.loginParam("state"));
    ASSERT_TRUE(frames([&] { return web.tablesOpened() == 1; }));
    EXPECT_EQ(web.lastView().loads.back(), web.table("1001,"));

    // The shell's own record holds the uid and its file was written with it.
    EXPECT_EQ(rig.shell->mydat().uid, "1001,");
    CapturingTrace trace;
    const auto read = rig.shell->saveFile().read(trace);
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->uid, "1001,");

    // The return button closes the table.
    home->APPSTATE = AppState::HOME_WEB_CLOSE;
    rig.frame();
    EXPECT_EQ(web.views.shownCount(), 0);
    EXPECT_EQ(web.views.liveCount(), 1);  // the banner, hidden
}

}  // namespace
}  // namespace wh
