// The home content rules: the real package passes them; a broken one is told what is wrong.

#include "screens/home/home_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/screens/home/home_fixture.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

bool mentions(const std::vector<std::string>& faults, const std::string& part) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

TEST(HomeContent, TheRealPackageHasNoFaults) {
    test::HomeFixture f;
    ASSERT_NE(f.package, nullptr);
    EXPECT_EQ(checkHomeContent(f.package->library()), std::vector<std::string>{});
}

TEST(HomeContent, ABrokenPackageIsToldEachFault) {
    // A ressources folder with the shared package and the broken home next to each other.
    const test::ScratchDir scratch("wh-home-content");
    const fs::path& root = scratch.path;
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(test::ressourcesRoot() / "common", root / "common", fs::copy_options::recursive);
    fs::copy(fs::path(WH_TEST_DATA) / "broken_home", root / "home");

    test::HomeFixture f;  // for its class registry and audio
    std::vector<ContentError> errors;
    auto package = Package::load(root, "home", f.classes, f.audio, errors);
    ASSERT_NE(package, nullptr) << (errors.empty() ? "" : errors.front().text());
    const std::vector<std::string> faults = checkHomeContent(package->library());
    EXPECT_TRUE(mentions(faults, "no bitmap \"Sky\""));
    EXPECT_TRUE(mentions(faults, "\"BTN_load\""));
    EXPECT_TRUE(mentions(faults, "\"marker_home\""));
    EXPECT_TRUE(mentions(faults, "\"BTN_play\" is a Small_, not a Large_"));
    EXPECT_TRUE(mentions(faults, "no set symbol \"Sheep_IDL\""));
    EXPECT_TRUE(mentions(faults, "smaller than the widest screen"));
    EXPECT_TRUE(mentions(faults, "a Sheep_ starts on the barrier"));
    EXPECT_FALSE(mentions(faults, "ButtonHit"));

    // The screen still sets up and runs on such content, acting on what it finds.
    {
        SaveRecord record = test::recordFor(480, 320);
        HomeScreen screen(package->library(), &f.random);
        screen.mydat = &record;
        screen.start();
        screen.Register();
        screen.Render();
        screen.Setup();
        EXPECT_EQ(screen.APPSTATE, AppState::GAME_PLAY);
        screen.visible = true;
        Input input;
        input.setStage(&screen);
        test::HomeFixture::press(input, screen.view().BTN_play);
        for (int i = 0; i < 40; ++i) screen.Engine();
        screen.Pause();
        screen.Resume();
        screen.End();
    }
    package->unload();
    fs::remove_all(root);
}

}  // namespace
}  // namespace wh
