/*
 * Draws small trees of display objects into pixel buffers and reads single pixels back, covering
 * edges, fill rules, transforms, opacity, strokes, gradients, tiling, smoothing and what gets
 * skipped. Each test builds its own source and target, so nothing carries over between them. The
 * matrix given to draw takes the place of the source's own position, while objects below the
 * source add their own transforms to it. Colours are written as alpha, red, green, blue, and
 * partly transparent results read back premultiplied. Blended values are compared with a small
 * tolerance because rounding may shift them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "runtime/display/bitmap.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/render/renderer.h"
#include "tests/runtime/render/pixels.h"
#include "tests/support/square_path.h"

namespace wh {
namespace {

using test::addSquare;
using test::near;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

TEST(Draw, SolidRectangleCoversItsPixelsExactlyAndBlendsHalfCoveredEdges) {
    // A target made from a width and height alone starts fully transparent, which is why untouched
    // pixels read 0. Tests that need a backdrop pass false and a fill colour instead.
    BitmapData target(20, 20);
    auto shape = Shape::rectangle(2, 2, 10, 6.5, Paint::solid(kRed));
    // The shift by 1 makes the rectangle cover x from 3 to 13 and y from 2 to 8.5, so column 12 is
    // the last one filled and row 8 is only half covered.
    draw(target, *shape, Matrix::translation(1, 0), false);
    EXPECT_EQ(target.getPixel32(3, 2), kRed);   // first column after the translation
    EXPECT_EQ(target.getPixel32(12, 7), kRed);  // last full pixel
    EXPECT_EQ(target.getPixel32(2, 2), 0u);     // left of it
    EXPECT_EQ(target.getPixel32(13, 2), 0u);    // right of it
    // Row 8 is half covered: premultiplied half red.
    EXPECT_TRUE(near(target.getPixel32(5, 8), 0x80800000, 1))
        << std::hex << target.getPixel32(5, 8);
    EXPECT_EQ(target.getPixel32(5, 9), 0u);
}

struct FillRuleCase {
    const char* name;
    FillRule rule;
    // Winding of the inner square only; the outer one is clockwise in every case.
    bool innerClockwise;
    // Expected result at the centre of the inner square: true for the fill colour, false for an
    // untouched pixel.
    bool holeFilled;
};

class FillRules : public ::testing::TestWithParam<FillRuleCase> {};

// Under NonZero the windings add up: two equal ones give 2 and fill the centre, two opposite ones
// give 0 and leave a hole. EvenOdd counts crossings whatever their direction, so the centre is
// crossed twice and stays empty in both cases.
TEST_P(FillRules, InnerSquareIsAHoleOrNot) {
    const FillRuleCase& c = GetParam();
    Shape shape;
    ShapeItem item;
    addSquare(item.path, 0, 0, 30, true);
    addSquare(item.path, 10, 10, 10, c.innerClockwise);
    item.fill = Paint::solid(kBlue);
    item.fillRule = c.rule;
    shape.items.push_back(item);
    BitmapData target(30, 30);
    draw(target, shape, Matrix{}, false);
    EXPECT_EQ(target.getPixel32(5, 5), kBlue);
    EXPECT_EQ(target.getPixel32(15, 15), c.holeFilled ? kBlue : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Draw, FillRules,
    ::testing::Values(FillRuleCase{"NonZeroSameWinding", FillRule::NonZero, true, true},
                      FillRuleCase{"NonZeroOppositeWinding", FillRule::NonZero, false, false},
                      FillRuleCase{"EvenOddSameWinding", FillRule::EvenOdd, true, false},
                      FillRuleCase{"EvenOddOppositeWinding", FillRule::EvenOdd, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A 20x10 shape: red on its left half, blue on its right half.
std::unique_ptr<Shape> twoHalves() {
    auto shape = Shape::rectangle(0, 0, 10, 10, Paint::solid(kRed));
    // The blue item is copied into the same shape, so both halves move and mirror as one object.
    shape->items.push_back(Shape::rectangle(10, 0, 10, 10, Paint::solid(kBlue))->items[0]);
    return shape;
}

TEST(Draw, NegativeScaleMirrorsAroundTheOrigin) {
    Container root;
    // The container takes ownership and hands back a plain pointer, which is good only while the
    // container keeps the child.
    Shape* s = root.addChild(twoHalves());
    // With x = 20 and a scale of -1, a local x lands at 20 - x. The blue half from 10 to 20
    // therefore ends up at 0 to 10, and the red half at 10 to 20.
    s->x = 20;
    s->scaleX = -1;
    BitmapData target(20, 10);
    draw(target, root, Matrix{}, false);
    EXPECT_EQ(target.getPixel32(2, 5), kBlue);
    EXPECT_EQ(target.getPixel32(17, 5), kRed);
}

TEST(Draw, ChildTransformsComposeWithTheGivenMatrix) {
    Container root;
    auto* inner = root.addChild(std::make_unique<Container>());
    inner->x = 10;
    inner->rotation = 90;  // (x, y) -> (-y, x)
    inner->addChild(Shape::rectangle(0, 0, 10, 5, Paint::solid(kRed)));
    BitmapData target(40, 40);
    // The root's own position is replaced by the matrix.
    root.x = 100;
    draw(target, root, Matrix::scaling(2, 2), false);
    // The rectangle covers x in [-5, 0] + 10 and y in [0, 10] before the scaling by 2.
    EXPECT_EQ(target.getPixel32(12, 2), kRed);
    // After the scaling the rectangle covers x from 10 to 20 and y from 0 to 20, so this is its
    // last corner pixel. Had the root's x of 100 counted, nothing would reach the target.
    EXPECT_EQ(target.getPixel32(19, 19), kRed);
    EXPECT_EQ(target.getPixel32(21, 5), 0u);
    EXPECT_EQ(target.getPixel32(8, 5), 0u);
}

TEST(Draw, AlphaMultipliesDownTheTree) {
    Container root;
    auto* outer = root.addChild(std::make_unique<Container>());
    outer->alpha = 0.5;
    auto* shape = outer->addChild(Shape::rectangle(0, 0, 4, 4, Paint::solid(kRed)));
    shape->alpha = 0.5;
    BitmapData target(4, 4);
    draw(target, root, Matrix{}, false);
    // The two halves multiply to 0.25, which is 0x40 of 255, and premultiplying brings red down to
    // the same value.
    EXPECT_TRUE(near(target.getPixel32(1, 1), 0x40400000, 1))
        << std::hex << target.getPixel32(1, 1);
}

TEST(Draw, TranslucentContainerFadesAsOneLayer) {
    // Two overlapping opaque squares in a half-transparent container: the overlap shows only the
    // top square, at half opacity (not the bottom one shining through).
    Container root;
    auto* group = root.addChild(std::make_unique<Container>());
    group->alpha = 0.5;
    group->addChild(Shape::rectangle(0, 0, 6, 6, Paint::solid(kRed)));
    group->addChild(Shape::rectangle(3, 0, 6, 6, Paint::solid(kBlue)));
    BitmapData target(10, 6, false, kWhite);
    draw(target, root, Matrix{}, false);
    // Blue at half strength over white gives 7F7FFF. Fading each square by itself would mix the
    // red in as well and give about 7F3FBF.
    EXPECT_TRUE(near(target.getPixel32(4, 3), 0xFF7F7FFF, 1))
        << std::hex << target.getPixel32(4, 3);
    EXPECT_TRUE(near(target.getPixel32(1, 3), 0xFFFF7F7F, 1))
        << std::hex << target.getPixel32(1, 3);
    EXPECT_EQ(target.getPixel32(9, 3), kWhite);
}

TEST(Draw, ItemOpacityAppliesToFillAndStrokeTogether) {
    Shape shape;
    ShapeItem item;
    addSquare(item.path, 4, 4, 8, true);
    item.fill = Paint::solid(kRed);
    item.stroke = Paint::solid(kBlue);
    // The stroke is centred on the outline, so on the left edge at x = 4 it covers x from 2 to 6
    // and overlaps the fill by 2. Pixel 4 lies in that overlap, while pixel 8 sees the fill alone.
    item.strokeWidth = 4;
    item.opacity = 0.5;
    shape.items.push_back(item);
    BitmapData target(16, 16, false, kWhite);
    draw(target, shape, Matrix{}, false);
    // On the stroke over the fill: only the stroke's blue, at half strength.
    EXPECT_TRUE(near(target.getPixel32(4, 8), 0xFF7F7FFF, 1))
        << std::hex << target.getPixel32(4, 8);
    EXPECT_TRUE(near(target.getPixel32(8, 8), 0xFFFF7F7F, 1))
        << std::hex << target.getPixel32(8, 8);
}

TEST(Draw, HiddenDescendantsAreSkippedButTheSourceItselfIsDrawn) {
    Container root;
    // Visibility is ignored on the object handed to draw and obeyed on everything below it.
    root.visible = false;
    root.addChild(Shape::rectangle(0, 0, 5, 5, Paint::solid(kRed)));
    auto* hiddenGroup = root.addChild(std::make_unique<Container>());
    hiddenGroup->visible = false;
    hiddenGroup->addChild(Shape::rectangle(5, 0, 5, 5, Paint::solid(kBlue)));
    auto* hiddenShape = root.addChild(Shape::rectangle(0, 5, 5, 5, Paint::solid(kBlue)));
    hiddenShape->visible = false;
    BitmapData target(10, 10);
    draw(target, root, Matrix{}, false);
    EXPECT_EQ(target.getPixel32(2, 2), kRed);
    EXPECT_EQ(test::inkCount(target, 5, 0, 10, 5), 0);
    EXPECT_EQ(test::inkCount(target, 0, 5, 5, 10), 0);

    BitmapData direct(10, 10);
    // The same hidden shape now is the source, so it does appear. The shift by -5 brings its rows
    // 5 to 10 up to the top of the target.
    draw(direct, *hiddenShape, Matrix::translation(0, -5), false);
    EXPECT_EQ(direct.getPixel32(2, 2), kBlue);
}

TEST(Draw, OnlyTheShownFrameOfAClipIsDrawn) {
    Clip clip;
    Clip::FrameContent one, two;
    one.push_back(Shape::rectangle(0, 0, 5, 5, Paint::solid(kRed)));
    two.push_back(Shape::rectangle(5, 0, 5, 5, Paint::solid(kBlue)));
    clip.addFrame(std::move(one));
    clip.addFrame(std::move(two));
    // Frames count from 1, so this shows the second one added.
    clip.gotoFrame(2);
    BitmapData target(10, 5);
    draw(target, clip, Matrix{}, false);
    EXPECT_EQ(target.getPixel32(2, 2), 0u);
    EXPECT_EQ(target.getPixel32(7, 2), kBlue);
}

TEST(Draw, OpaqueTargetsKeepFullAlphaAndTransparentOnesBlend) {
    // The paint itself is half transparent. A transparent target stores it premultiplied, while an
    // opaque one mixes it with its black and keeps alpha at FF.
    auto shape = Shape::rectangle(0, 0, 4, 4, Paint::solid(0x80FF0000));
    BitmapData transparent(4, 4);
    draw(transparent, *shape, Matrix{}, false);
    EXPECT_TRUE(near(transparent.getPixel32(1, 1), 0x80800000, 1))
        << std::hex << transparent.getPixel32(1, 1);

    BitmapData opaque(4, 4, false, 0xFF000000);
    draw(opaque, *shape, Matrix{}, false);
    EXPECT_TRUE(near(opaque.getPixel32(1, 1), 0xFF800000, 1))
        << std::hex << opaque.getPixel32(1, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(test::alphaOf(opaque.getPixel32(x, y)), 0xFF);
}

TEST(Draw, StrokeWidthAndCaps) {
    struct Case {
        LineCap cap;
        bool reachesBeyondEnd;
    };
    // The line runs from x = 10 to 20 at y = 10, and a width of 4 makes it cover rows 8 to 11.
    for (Case c :
         {Case{LineCap::Butt, false}, Case{LineCap::Square, true}, Case{LineCap::Round, true}}) {
        Shape shape;
        ShapeItem item;
        item.path.moveTo(10, 10);
        item.path.lineTo(20, 10);
        item.stroke = Paint::solid(kRed);
        item.strokeWidth = 4;
        item.lineCap = c.cap;
        shape.items.push_back(item);
        BitmapData target(30, 20);
        draw(target, shape, Matrix{}, false);
        SCOPED_TRACE(static_cast<int>(c.cap));
        EXPECT_EQ(target.getPixel32(15, 8), kRed);  // inside the width
        EXPECT_EQ(target.getPixel32(15, 11), kRed);
        EXPECT_EQ(target.getPixel32(15, 12), 0u);  // beyond half the width
        EXPECT_EQ(target.getPixel32(15, 7), 0u);
        // Square and round caps both reach 2 further left, to x = 8. The round one covers this
        // pixel only in part, so the check asks for more than half alpha rather than the full
        // colour.
        EXPECT_EQ(test::alphaOf(target.getPixel32(8, 10)) > 0x80, c.reachesBeyondEnd);
    }
}

TEST(Draw, LinearGradientPadsReflectsAndFollowsItsTransform) {
    // The ramp runs from red at x = 0 to blue at x = 10; the rectangles are 30 wide so that the
    // spread shows beyond its end.
    auto gradient = [](Paint::Spread spread) {
        Paint p;
        p.kind = Paint::Kind::LinearGradient;
        p.x1 = 0;
        p.x2 = 10;
        p.stops = {{0, kRed}, {1, kBlue}};
        p.spread = spread;
        return p;
    };
    {
        auto shape = Shape::rectangle(0, 0, 30, 2, gradient(Paint::Spread::Pad));
        BitmapData target(30, 2);
        draw(target, *shape, Matrix{}, false);
        // Colours are taken at pixel centres: 0.5 is 5% along the ramp, which leaves 95% red (F2)
        // and 5% blue (0C).
        EXPECT_TRUE(near(target.getPixel32(0, 0), 0xFFF20000 | 0x0C, 3))
            << std::hex << target.getPixel32(0, 0);
        EXPECT_TRUE(near(target.getPixel32(5, 0), 0xFF740089, 4))
            << std::hex << target.getPixel32(5, 0);
        EXPECT_EQ(target.getPixel32(25, 0), kBlue);
    }
    {
        auto shape = Shape::rectangle(0, 0, 30, 2, gradient(Paint::Spread::Reflect));
        BitmapData target(30, 2);
        draw(target, *shape, Matrix{}, false);
        // Mirrored back: pixel 14 (centre 14.5) matches pixel 5 (centre 5.5).
        EXPECT_TRUE(near(target.getPixel32(14, 0), target.getPixel32(5, 0), 2));
        // The centre 19.5 is mirrored at 10 back to 0.5, so the colour is that of pixel 0.
        EXPECT_TRUE(near(target.getPixel32(19, 0), 0xFFF20000 | 0x0C, 3));
    }
    {
        Paint p = gradient(Paint::Spread::Pad);
        p.gradientTransform = Matrix::translation(10, 0);  // red up to x = 10, blue from 20
        auto shape = Shape::rectangle(0, 0, 30, 2, p);
        BitmapData target(30, 2);
        draw(target, *shape, Matrix{}, false);
        EXPECT_EQ(target.getPixel32(5, 0), kRed);
        EXPECT_EQ(target.getPixel32(25, 0), kBlue);
    }
}

TEST(Draw, RadialGradientRunsFromCentreToRadius) {
    Paint p;
    p.kind = Paint::Kind::RadialGradient;
    // The focus sits on the centre, which makes the rings concentric.
    p.cx = p.fx = 10;
    p.cy = p.fy = 10;
    p.r = 10;
    p.stops = {{0, kWhite}, {1, 0xFF000000}};
    auto shape = Shape::rectangle(0, 0, 20, 20, p);
    BitmapData target(20, 20);
    draw(target, *shape, Matrix{}, false);
    EXPECT_GT(test::redOf(target.getPixel32(10, 10)), 230);  // 0.7 from the centre
    EXPECT_EQ(target.getPixel32(0, 0), 0xFF000000u);         // beyond the radius: padded last stop
    // This pixel's centre is about 5.5 from the middle, a little over halfway from white to black,
    // so red should be near 114. The wide range leaves room for differences in interpolation.
    const int mid = test::redOf(target.getPixel32(15, 10));
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 160);
}

TEST(Draw, TiledBitmapPaintRepeatsTheImage) {
    auto tile = std::make_shared<BitmapData>(2, 2);
    tile->setPixel32(0, 0, kRed);
    tile->setPixel32(1, 1, kBlue);
    Paint p;
    p.kind = Paint::Kind::TiledBitmap;
    p.bitmap = tile;
    auto shape = Shape::rectangle(0, 0, 8, 8, p);
    BitmapData target(8, 8);
    draw(target, *shape, Matrix{}, false);
    // The tile repeats every 2 pixels, so a pixel reads the tile at its coordinates modulo 2: (4,
    // 6) gives (0, 0), (7, 3) gives (1, 1), and (5, 4) gives (1, 0), which was never set.
    EXPECT_EQ(target.getPixel32(4, 6), kRed);
    EXPECT_EQ(target.getPixel32(7, 3), kBlue);
    EXPECT_EQ(target.getPixel32(5, 4), 0u);

    // A bitmap paint carries no opacity of its own: the item's opacity still fades it.
    shape->items[0].opacity = 0.5;
    BitmapData faded(8, 8);
    draw(faded, *shape, Matrix{}, false);
    EXPECT_TRUE(near(faded.getPixel32(4, 6), 0x80800000, 1)) << std::hex << faded.getPixel32(4, 6);
}

TEST(Draw, BitmapsAreSmoothedOnlyWhenAsked) {
    auto data = std::make_shared<BitmapData>(2, 1, false);
    data->setPixel32(0, 0, 0xFF000000);
    data->setPixel32(1, 0, kWhite);
    struct Case {
        bool bitmapFlag;
        bool drawFlag;
        bool smooth;
    };
    // Either flag alone is enough to turn smoothing on.
    for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        Bitmap bitmap(data, c.bitmapFlag);
        BitmapData target(20, 1);
        draw(target, bitmap, Matrix::scaling(10, 1), c.drawFlag);
        // The centre 8.5 maps back to 0.85 in the source. The nearest pixel is still the black
        // one, but smoothing between the centres 0.5 and 1.5 already mixes in about a third of the
        // white. The outermost pixels lie beyond both centres and keep their plain colours.
        const int at8 = test::redOf(target.getPixel32(8, 0));
        SCOPED_TRACE(c.bitmapFlag);
        SCOPED_TRACE(c.drawFlag);
        EXPECT_EQ(test::redOf(target.getPixel32(0, 0)), 0);
        EXPECT_EQ(test::redOf(target.getPixel32(19, 0)), 255);
        if (c.smooth)
            EXPECT_GT(at8, 20);  // on the ramp between the two pixels
        else
            EXPECT_EQ(at8, 0);
    }
}

TEST(Draw, DisposedBitmapsDrawNothingAndDisposedTargetsAreLeftAlone) {
    auto data = std::make_shared<BitmapData>(4, 4, false, kRed);
    Container root;
    root.addChild(std::make_unique<Bitmap>(data));
    Paint tiled;
    tiled.kind = Paint::Kind::TiledBitmap;
    tiled.bitmap = data;
    root.addChild(Shape::rectangle(0, 0, 4, 4, tiled));
    // Bitmap and paint share this one object, so disposing it after the tree is built reaches both
    // of them.
    data->dispose();
    BitmapData target(4, 4);
    draw(target, root, Matrix{}, false);
    EXPECT_EQ(test::inkCount(target, 0, 0, 4, 4), 0);

    BitmapData gone(4, 4);
    gone.dispose();
    // Disposal leaves a width of 0, and drawing must neither fail on such a target nor give it
    // pixels again.
    draw(gone, *Shape::rectangle(0, 0, 4, 4, Paint::solid(kRed)), Matrix{}, false);
    EXPECT_EQ(gone.width(), 0);
}

// Everything unusable is blue and meant for the left four columns. The red rectangle is added last
// on the right, so seeing it proves that drawing went on past each of them.
TEST(Draw, UnusableTransformsSkipOnlyTheirObject) {
    // A collapsed or broken transform must not stop the objects drawn after it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Container root;
    auto* flat = root.addChild(Shape::rectangle(0, 0, 4, 4, Paint::solid(kBlue)));
    flat->scaleX = 0;
    auto* broken = root.addChild(Shape::rectangle(0, 0, 4, 4, Paint::solid(kBlue)));
    broken->x = nan;
    auto* badItem = root.addChild(Shape::rectangle(0, 0, 4, 4, Paint::solid(kBlue)));
    // Here the object's own transform is fine and only the item's is collapsed, so the check has
    // to happen per item too.
    badItem->items[0].transform = Matrix::scaling(0, 1);
    auto* badPoint = root.addChild(Shape::rectangle(0, 0, nan, 4, Paint::solid(kBlue)));
    (void)badPoint;
    Paint degenerate;
    degenerate.kind = Paint::Kind::LinearGradient;
    degenerate.stops = {{0, kBlue}};
    // The collapsed transform leaves the gradient without a usable direction, so even its single
    // blue stop must not be painted.
    degenerate.gradientTransform = Matrix::scaling(0, 0);
    root.addChild(Shape::rectangle(0, 0, 4, 4, degenerate));
    root.addChild(Shape::rectangle(4, 0, 4, 4, Paint::solid(kRed)));
    BitmapData target(8, 4);
    draw(target, root, Matrix{}, false);
    EXPECT_EQ(test::inkCount(target, 0, 0, 4, 4), 0);
    EXPECT_EQ(target.getPixel32(6, 2), kRed);
}

// The bitmap is both source and target. The first copy puts red at 1; if the second copy, shifted
// by 2, read that new pixel, red would also turn up at 3. Pixel 0 keeps its red because the copies
// add to the target without clearing it.
TEST(Draw, DrawingABitmapIntoItselfReadsTheOldPixels) {
    auto data = std::make_shared<BitmapData>(4, 2);
    data->setPixel32(0, 0, kRed);
    Container root;
    root.addChild(std::make_unique<Bitmap>(data))->x = 1;
    root.addChild(std::make_unique<Bitmap>(data))->x = 2;
    draw(*data, root, Matrix{}, false);
    // Both copies show the original single red pixel, not a smear.
    EXPECT_EQ(data->getPixel32(0, 0), kRed);
    EXPECT_EQ(data->getPixel32(1, 0), kRed);
    EXPECT_EQ(data->getPixel32(2, 0), kRed);
    EXPECT_EQ(data->getPixel32(3, 0), 0u);
}

}  // namespace
}  // namespace wh
