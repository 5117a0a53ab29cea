// Every home page as the player sees it, at several device sizes: the camera brings the page in,
// and each of the page's armed buttons stands wholly on the screen, is drawn there (the picture
// changes where it stands when it is left out) and is what a press at its place reaches.
// (tools/screenshot writes these pictures to files for looking at the content.)

#include <gtest/gtest.h>

#include "runtime/render/compositor.h"
#include "tests/screens/home/home_fixture.h"

namespace wh {
namespace {

using test::HomeFixture;
using test::recordFor;

// The device screen as the player sees it.
BitmapData picture(HomeScreen& s) {
    const Rect r = s.screenRect();
    BitmapData frame(static_cast<int>(r.width), static_cast<int>(r.height), false);
    Compositor().compose(s, frame, Point{-r.x, -r.y});
    return frame;
}

// Whether two pictures differ anywhere inside `area` (stage units).
bool differIn(const BitmapData& a, const BitmapData& b, const Rect& area, const Rect& screen) {
    const int x0 = static_cast<int>(area.x - screen.x);
    const int y0 = static_cast<int>(area.y - screen.y);
    for (int y = y0; y < y0 + static_cast<int>(area.height); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(area.width); ++x) {
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) return true;
        }
    }
    return false;
}

void checkPage(HomeFixture& f, const std::string& page, DisplayObject* marker,
               const std::vector<Actor*>& buttons) {
    SCOPED_TRACE(page);
    HomeScreen& s = *f.screen;
    EXPECT_TRUE(f.arrivedAt(marker));
    EXPECT_EQ(s.buttons().Listeners(), buttons);
    const Rect r = s.screenRect();
    const BitmapData whole = picture(s);
    for (Actor* b : s.buttons().Listeners()) {
        SCOPED_TRACE(b->name);
        const Rect box = b->getBounds(&s);
        EXPECT_TRUE(box.intersects(r));
        EXPECT_TRUE(box.x >= r.x && box.y >= r.y && box.x + box.width <= r.x + r.width &&
                    box.y + box.height <= r.y + r.height)
            << "(" << box.x << ", " << box.y << ", " << box.width << ", " << box.height
            << ") is not wholly inside (" << r.x << ", " << r.y << ", " << r.width << ", "
            << r.height << ")";
        EXPECT_TRUE(b->visible);
        EXPECT_EQ(b->alpha, 1);
        const Point p = b->localToGlobal({0, 0});
        EXPECT_EQ(f.input.pressTarget(p.x, p.y), b);
        b->visible = false;
        const BitmapData without = picture(s);
        b->visible = true;
        EXPECT_TRUE(differIn(whole, without, box, r)) << "nothing of it is drawn";
    }
}

TEST(HomePictures, EveryPageShowsItsButtons) {
    for (auto [w, h] :
         {std::pair{480, 320}, std::pair{1280, 720}, std::pair{427, 320}, std::pair{704, 320}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        HomeFixture f(recordFor(w, h));
        f.record.avail = 12;
        f.record.score = 48213;
        ASSERT_NE(f.screen, nullptr);
        f.setUp();
        HomeScreen& s = *f.screen;
        f.settle();
        checkPage(f, "home", s.marker_home, {s.BTN_play, s.BTN_info, s.BTN_home});
        const std::vector<Actor*> level = {s.BTN_load, s.BTN_plus, s.BTN_minus, s.BTN_back_1,
                                           s.BTN_book};
        f.click(s.BTN_play);
        f.settle();
        checkPage(f, "level", s.marker_play, level);
        f.click(s.BTN_book);
        f.settle();
        checkPage(f, "social", s.marker_score, {s.BTN_return, s.BTN_score, s.BTN_invite});
        f.click(s.BTN_return);
        f.settle();
        f.click(s.BTN_back_1);
        f.settle();
        f.click(s.BTN_info);
        f.settle();
        checkPage(f, "info", s.marker_info, {s.BTN_logo, s.BTN_reset, s.BTN_back_3});
    }
}

}  // namespace
}  // namespace wh
