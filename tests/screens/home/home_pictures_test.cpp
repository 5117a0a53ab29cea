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
BitmapData picture(const HomeScreen& s) {
    const Rect r = s.view().screenRect;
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

void checkPage(HomeFixture& f, const std::string& page, const DisplayObject* marker,
               const std::vector<const Actor*>& buttons) {
    SCOPED_TRACE(page);
    HomeScreen& s = *f.screen;
    const HomeView v = f.view();
    EXPECT_TRUE(f.arrivedAt(marker));
    EXPECT_EQ(v.Listeners, buttons);
    const Rect r = v.screenRect;
    const BitmapData whole = picture(s);
    for (const Actor* b : v.Listeners) {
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
        // Left out of the display tree's drawing for one picture.
        DisplayObject& shown = *s.getChildByName(b->name);
        shown.visible = false;
        const BitmapData without = picture(s);
        shown.visible = true;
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
        const HomeView v = f.view();
        f.settle();
        checkPage(f, "home", v.marker_home, {v.BTN_play, v.BTN_info, v.BTN_home});
        const std::vector<const Actor*> level = {v.BTN_load, v.BTN_plus, v.BTN_minus, v.BTN_back_1,
                                                 v.BTN_book};
        f.click(v.BTN_play);
        f.settle();
        checkPage(f, "level", v.marker_play, level);
        f.click(v.BTN_book);
        f.settle();
        checkPage(f, "social", v.marker_score, {v.BTN_return, v.BTN_score, v.BTN_invite});
        f.click(v.BTN_return);
        f.settle();
        f.click(v.BTN_back_1);
        f.settle();
        f.click(v.BTN_info);
        f.settle();
        checkPage(f, "info", v.marker_info, {v.BTN_logo, v.BTN_reset, v.BTN_back_3});
    }
}

}  // namespace
}  // namespace wh
