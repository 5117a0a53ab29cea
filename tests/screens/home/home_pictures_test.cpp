// Pictures of every home page as the player sees them, at several device sizes. Written only
// when WH_HOME_PICTURES names a folder (for looking at the content); otherwise the walk through
// the pages still runs and checks that each page's buttons are on the screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/render/compositor.h"
#include "runtime/render/png.h"
#include "tests/screens/home/home_fixture.h"

namespace wh {
namespace {

using test::HomeFixture;
using test::recordFor;

void picture(HomeFixture& f, const std::string& page) {
    HomeScreen& s = *f.screen;
    const Rect r = s.screenRect();
    for (Actor* b : s.Listeners) {
        EXPECT_TRUE(b->getBounds(&s).intersects(r)) << page << ": " << b->name;
    }
    const char* folder = std::getenv("WH_HOME_PICTURES");
    if (!folder || !*folder) return;
    BitmapData frame(static_cast<int>(r.width), static_cast<int>(r.height), false);
    s.visible = true;
    Compositor().compose(s, frame, Point{-r.x, -r.y});
    std::string error;
    const std::string name = page + "_" + std::to_string(static_cast<int>(r.width)) + "x" +
                             std::to_string(static_cast<int>(r.height)) + ".png";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(writePng(frame, std::filesystem::path(folder) / name, error)) << error;
}

TEST(HomePictures, EveryPageShowsItsButtons) {
    for (auto [w, h] :
         {std::pair{480, 320}, std::pair{1280, 720}, std::pair{427, 320}, std::pair{704, 320}}) {
        HomeFixture f(recordFor(w, h));
        f.record.avail = 12;
        f.record.score = 48213;
        ASSERT_NE(f.screen, nullptr);
        f.setUp();
        HomeScreen& s = *f.screen;
        f.settle();
        picture(f, "home");
        f.click(s.BTN_play);
        f.settle();
        picture(f, "level");
        f.click(s.BTN_book);
        f.settle();
        picture(f, "social");
        f.click(s.BTN_return);
        f.settle();
        f.click(s.BTN_back_1);
        f.settle();
        f.click(s.BTN_info);
        f.settle();
        picture(f, "info");
    }
}

}  // namespace
}  // namespace wh
