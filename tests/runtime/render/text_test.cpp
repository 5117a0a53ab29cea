/*
 * Renders text fields into small transparent images and judges them by their ink: the number of
 * pixels with any alpha and the box around them. field supplies a text box with common settings,
 * render draws it at a fixed place, and inkOf measures the picture, so a test can change one
 * setting and compare the numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/text_field.h"
#include "runtime/render/renderer.h"
#include "tests/runtime/render/pixels.h"

namespace wh {
namespace {

// The limits start inverted, so the first inked pixel sets all four. Without ink the maxima stay
// at -1 and would pass an upper-bound check, which is why a test of the box should also check the
// count or a lower bound.
struct Ink {
    int count = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

Ink inkOf(const BitmapData& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test::alphaOf(image.getPixel32(x, y)) == 0) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

// Draws a field 100x40 placed at (10, 10) in a 120x60 image.
BitmapData render(const TextField& field) {
    BitmapData target(120, 60);
    draw(target, field, Matrix::translation(10, 10), false);
    return target;
}

std::unique_ptr<TextField> field(const std::string& text) {
    auto f = std::make_unique<TextField>();
    TextField& fr = *f;
    fr.text = text;
    fr.width = 100;
    fr.height = 40;
    fr.format.size = 14;
    fr.format.color = 0xFF00FF00;
    return f;
}

TEST(Text, DrawsInTheFormatColourInsideTheBox) {
    const BitmapData image = render(*field("Baa"));
    const Ink ink = inkOf(image);
    ASSERT_GT(ink.count, 30);
    EXPECT_GE(ink.minX, 10);
    EXPECT_LT(ink.maxX, 110);
    EXPECT_GE(ink.minY, 10);
    EXPECT_LT(ink.maxY, 50);
    // Glyph edges are partly covered and give weaker greens, so only one pixel has to reach the
    // full colour. Red and blue must be zero at every coverage.
    bool fullGreen = false;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint32_t p = image.getPixel32(x, y);
            EXPECT_EQ(test::redOf(p), 0);
            EXPECT_EQ(test::blueOf(p), 0);
            fullGreen = fullGreen || p == 0xFF00FF00;
        }
    EXPECT_TRUE(fullGreen);
}

TEST(Text, AlignmentMovesTheLine) {
    auto left = field("wool");
    auto centre = field("wool");
    centre->format.align = TextAlign::Center;
    auto right = field("wool");
    right->format.align = TextAlign::Right;
    const Ink l = inkOf(render(*left)), c = inkOf(render(*centre)), r = inkOf(render(*right));
    EXPECT_LT(l.minX, 15);
    EXPECT_GT(r.maxX, 105);
    // The box spans x 10 to 109, so a centred line has its middle near 10 + 100 / 2 = 60.
    EXPECT_NEAR((c.minX + c.maxX) / 2.0, 60, 3);
    EXPECT_NEAR(l.maxX - l.minX, r.maxX - r.minX, 1);
}

TEST(Text, NewlinesStartLinesBelowAndBoldIsHeavier) {
    const Ink one = inkOf(render(*field("HH")));
    const Ink two = inkOf(render(*field("HH\nHH")));
    EXPECT_GT(two.maxY - one.maxY, 12);
    // The second line must extend the ink downwards without moving the first.
    EXPECT_EQ(two.minY, one.minY);
    auto bold = field("HH");
    bold->format.bold = true;
    EXPECT_GT(inkOf(render(*bold)).count, one.count * 1.2);
}

TEST(Text, WordWrapBreaksAtSpacesWithinTheWidth) {
    auto f = field("one two three four");
    f->width = 60;
    // Three or more lines need more height than the usual box and image offer; otherwise clipping
    // would hide the wrapped lines.
    f->height = 80;
    f->wordWrap = true;
    BitmapData target(120, 100);
    draw(target, *f, Matrix::translation(10, 10), false);
    const Ink ink = inkOf(target);
    EXPECT_LT(ink.maxX, 70);
    EXPECT_GT(ink.maxY - ink.minY, 30);  // more than two lines
}

TEST(Text, TextIsClippedToTheBoxAndBadBytesStillDraw) {
    const Ink ink = inkOf(render(*field("a long line that runs far past the box")));
    // The last column of the box is 10 + 100 - 1 = 109. Ink beyond 100 shows that the line was cut
    // there, not dropped.
    EXPECT_LE(ink.maxX, 109);
    EXPECT_GT(ink.maxX, 100);
    // 0xFF never occurs in UTF-8, and 0xC3 needs a continuation byte that the space is not. The
    // letters around them must still appear.
    EXPECT_GT(inkOf(render(*field("ok \xFF\xC3 ok"))).count, 30);
}

}  // namespace
}  // namespace wh
