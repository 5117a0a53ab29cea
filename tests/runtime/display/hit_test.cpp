// Point-in-shape and bounding-box overlap.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "tests/support/square_path.h"

namespace wh {
namespace {

using test::addSquare;

// A 30x30 square with a 10x10 inner square at (10, 10), as one filled item.
ShapeItem frame(FillRule rule, bool innerSameDirection) {
    ShapeItem item;
    addSquare(item.path, 0, 0, 30, true);
    addSquare(item.path, 10, 10, 10, innerSameDirection);
    item.fill = Paint::solid(0xFF0000FF);
    item.fillRule = rule;
    return item;
}

TEST(HitTestPoint, FillRulesHolesAndParentTransforms) {
    struct Case {
        std::string what;
        FillRule rule;
        bool innerSameDirection;
        Point local;  // in the shape's coordinates
        bool shapeHit;
    };
    const Case cases[] = {
        {"even-odd ring", FillRule::EvenOdd, true, {5, 5}, true},
        {"even-odd hole", FillRule::EvenOdd, true, {15, 15}, false},
        {"even-odd hole, reversed inner", FillRule::EvenOdd, false, {15, 15}, false},
        {"non-zero, same direction fills the hole", FillRule::NonZero, true, {15, 15}, true},
        {"non-zero, reversed inner is a hole", FillRule::NonZero, false, {15, 15}, false},
        {"non-zero ring", FillRule::NonZero, false, {25, 12}, true},
        {"outside", FillRule::NonZero, true, {31, 15}, false},
        {"left of the shape", FillRule::EvenOdd, true, {-1, 15}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // root > moved, scaled parent > hidden shape
        Container root;
        auto* parent = root.addChild(std::make_unique<Container>());
        parent->x = 100;
        parent->y = 50;
        parent->scaleX = 2;
        parent->scaleY = -3;  // mirrored vertically too
        auto* s = parent->addChild(std::make_unique<Shape>());
        s->items.push_back(frame(c.rule, c.innerSameDirection));
        s->x = 4;
        s->visible = false;
        parent->visible = false;
        Point g{100 + 2 * (4 + c.local.x), 50 - 3 * c.local.y};
        EXPECT_EQ(s->hitTestPoint(g.x, g.y, true), c.shapeHit);
        EXPECT_EQ(root.hitTestPoint(g.x, g.y, true), c.shapeHit);  // found anywhere below
        bool inBox = c.local.x >= 0 && c.local.x <= 30 && c.local.y >= 0 && c.local.y <= 30;
        EXPECT_EQ(s->hitTestPoint(g.x, g.y, false), inBox);
    }
}

TEST(HitTestPoint, OnlyFilledItemsCountInShapeMode) {
    Container root;
    auto* s = root.addChild(std::make_unique<Shape>());
    ShapeItem outline;
    addSquare(outline.path, 0, 0, 10, true);
    outline.stroke = Paint::solid(0xFF000000);
    s->items.push_back(outline);
    EXPECT_FALSE(s->hitTestPoint(5, 5, true));
    EXPECT_TRUE(s->hitTestPoint(5, 5, false));

    // A curved filled item under its own transform: a disc of radius 5 moved to (20, 0).
    ShapeItem disc;
    const double k = 0.5522847498 * 5;
    disc.path.moveTo(5, 0);
    disc.path.cubicTo(5, k, k, 5, 0, 5);
    disc.path.cubicTo(-k, 5, -5, k, -5, 0);
    disc.path.cubicTo(-5, -k, -k, -5, 0, -5);
    disc.path.cubicTo(k, -5, 5, -k, 5, 0);
    disc.fill = Paint::solid(0xFF00FF00);
    disc.transform = Matrix::translation(20, 0);
    s->items.push_back(disc);
    EXPECT_TRUE(s->hitTestPoint(20 + 3.4, 3.4, true));   // r = 4.81
    EXPECT_FALSE(s->hitTestPoint(20 + 3.7, 3.7, true));  // r = 5.23, still in the disc's box
    EXPECT_TRUE(s->hitTestPoint(20 + 3.7, 3.7, false));
}

TEST(HitTestPoint, OutlinesAreFollowedAtTheirSizeOnTheStage) {
    // A unit disc blown up 100 times by its parent: the edge must be right to a tenth of a pixel.
    Container root;
    auto* parent = root.addChild(std::make_unique<Container>());
    parent->scaleX = parent->scaleY = 100;
    auto* s = parent->addChild(std::make_unique<Shape>());
    ShapeItem disc;
    const double k = 0.5522847498;
    disc.path.moveTo(1, 0);
    disc.path.cubicTo(1, k, k, 1, 0, 1);
    disc.path.cubicTo(-k, 1, -1, k, -1, 0);
    disc.path.cubicTo(-1, -k, -k, -1, 0, -1);
    disc.path.cubicTo(k, -1, 1, -k, 1, 0);
    disc.fill = Paint::solid(0xFF00FF00);
    s->items.push_back(disc);
    for (int deg = 0; deg < 360; deg += 7) {
        SCOPED_TRACE(deg);
        double c = std::cos(deg * 3.14159265358979323846 / 180);
        double sn = std::sin(deg * 3.14159265358979323846 / 180);
        EXPECT_TRUE(root.hitTestPoint(99.9 * c, 99.9 * sn, true));
        EXPECT_FALSE(root.hitTestPoint(100.4 * c, 100.4 * sn, true));
    }
}

TEST(HitTestPoint, AShapeTestedAgainFollowsItsPathAndItsSizeWhenTheyChange) {
    // Outlines are kept between tests; a changed path or a new scale must not use the old one.
    Container root;
    auto* s = root.addChild(std::make_unique<Shape>());
    s->items.push_back(frame(FillRule::EvenOdd, true));
    EXPECT_TRUE(s->hitTestPoint(5, 5, true));
    EXPECT_FALSE(s->hitTestPoint(15, 15, true));
    EXPECT_FALSE(s->hitTestPoint(45, 45, true));
    s->items[0].path.commands.clear();
    addSquare(s->items[0].path, 40, 40, 10, true);
    EXPECT_FALSE(s->hitTestPoint(5, 5, true));
    EXPECT_TRUE(s->hitTestPoint(45, 45, true));
    s->scaleX = s->scaleY = 2;
    EXPECT_TRUE(s->hitTestPoint(90, 90, true));
    EXPECT_FALSE(s->hitTestPoint(45, 45, true));
    // A ray from a point left of a far polygon still crosses it: a square within the ring.
    s->items[0] = frame(FillRule::NonZero, false);
    s->scaleX = s->scaleY = 1;
    EXPECT_FALSE(s->hitTestPoint(15, 15, true));
    EXPECT_TRUE(s->hitTestPoint(2, 15, true));
}

TEST(HitTestPoint, BitmapsAndTextUseTheirBoxesAndEmptyObjectsCoverNothing) {
    Container root;
    auto* holder = root.addChild(std::make_unique<Container>());
    holder->x = 10;
    auto* bmp = holder->addChild(std::make_unique<Bitmap>(std::make_shared<BitmapData>(8, 4)));
    bmp->rotation = 90;  // covers x 6..10, y 0..8 in root space
    EXPECT_TRUE(holder->hitTestPoint(7, 7, true));
    EXPECT_FALSE(holder->hitTestPoint(11, 7, true));
    auto* text = holder->addChild(std::make_unique<TextField>());
    text->y = 20;
    text->width = 30;
    EXPECT_TRUE(text->hitTestPoint(39, 39, true));
    EXPECT_FALSE(text->hitTestPoint(41, 39, true));

    auto* empty = root.addChild(std::make_unique<Container>());
    EXPECT_FALSE(empty->hitTestPoint(0, 0, false));
    EXPECT_FALSE(empty->hitTestPoint(0, 0, true));

    auto* flat = root.addChild(Shape::rectangle(0, 0, 10, 10, Paint::solid(0xFF000000)));
    flat->scaleY = 0;
    EXPECT_FALSE(flat->hitTestPoint(5, 0, true));
}

TEST(HitTestObject, OverlapOfRootBoundsTouchingCounts) {
    struct Case {
        std::string what;
        double bx, by, bScaleX;
        bool hit;
    };
    // a covers 0..10 x 0..10; b is a 10x10 square at (bx, by), scaled horizontally by bScaleX
    const Case cases[] = {
        {"overlap", 5, 5, 1, true},
        {"touching edges", 10, 0, 1, true},
        {"touching corners", 10, 10, 1, true},
        {"gap", 10.001, 0, 1, false},
        {"mirrored back into a", 15, 0, -1, true},
        {"mirrored away from a", 11, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Container root;
        auto* left = root.addChild(std::make_unique<Container>());
        auto* a = left->addChild(Shape::rectangle(0, 0, 10, 10, Paint::solid(0xFF000000)));
        a->visible = false;
        auto* right = root.addChild(std::make_unique<Container>());
        right->x = c.bx;
        right->y = c.by;
        auto* b = right->addChild(Shape::rectangle(0, 0, 10, 10, Paint::solid(0xFF000000)));
        b->scaleX = c.bScaleX;
        EXPECT_EQ(a->hitTestObject(*b), c.hit);
        EXPECT_EQ(b->hitTestObject(*a), c.hit);
    }
    Container lone;
    Container nothing;
    auto* sq = lone.addChild(Shape::rectangle(-5, -5, 10, 10, Paint::solid(0xFF000000)));
    EXPECT_FALSE(sq->hitTestObject(nothing));  // no content, no overlap even at its origin
}

}  // namespace
}  // namespace wh
