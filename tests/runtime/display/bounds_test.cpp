// Transforms and bounds of nested, hidden, mirrored and rotated children in several spaces.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace wh {
namespace {

// The four checks are EXPECT, not ASSERT, so one wrong rectangle reports each field that is off.
// The small default tolerance absorbs rounding from sines, cosines and inverses.
void expectRect(const Rect& got, const Rect& want, double eps = 1e-9) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.width, want.width, eps);
    EXPECT_NEAR(got.height, want.height, eps);
}

// The rectangle starts at the shape's own origin, so its local bounds are exactly (0, 0, w, h),
// and any offset in a result comes from transforms.
std::unique_ptr<Shape> box(double w, double h) {
    return Shape::rectangle(0, 0, w, h, Paint::solid(0xFFFF0000));
}

// Hands back the same pointer with its concrete type, so the result of addChild can be positioned
// and stored in one expression. Ownership stays with the parent.
template <class T>
T* place(T* obj, double px, double py) {
    obj->x = px;
    obj->y = py;
    return obj;
}

TEST(Matrix, ComposesInverseAndExactQuarterTurns) {
    Matrix r = Matrix::rotationDegrees(90);
    // The comparison is exact: a plain cosine of pi/2 gives about 6e-17 instead of 0, so quarter
    // turns must come out as whole numbers.
    EXPECT_EQ(r, (Matrix{0, 1, -1, 0, 0, 0}));
    EXPECT_EQ(Matrix::rotationDegrees(-270), r);
    Point p = r.apply({1, 0});  // clockwise on a y-down stage: +x turns to +y
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 1);

    Matrix m = Matrix::translation(3, -4) * Matrix::rotationDegrees(30) * Matrix::scaling(2, -0.5);
    Matrix id = m.inverted() * m;
    for (double v : {id.a - 1, id.b, id.c, id.d - 1, id.tx, id.ty}) EXPECT_NEAR(v, 0, 1e-12);
    // Order: scale first, then rotate, then translate.
    Point q = m.apply({1, 0});
    // Traced: (1, 0) scales to (2, 0), turns by 30 degrees to (1.732, 1) and moves to (4.732, -3).
    EXPECT_NEAR(q.x, 3 + 2 * std::cos(3.14159265358979323846 / 6), 1e-12);
    EXPECT_NEAR(q.y, -4 + 2 * 0.5, 1e-12);
    // A scale of 0 cannot be undone; the result is then a default matrix, not infinities or NaN.
    EXPECT_EQ(Matrix::scaling(0, 1).inverted(), Matrix{});
}

// root
//   a (100, 50): r1 (5, 5) 10x20, hidden (-10, -10) 4x4
//   m (200, 0) scaleX -2: 10x10
//   rot (50, 50) rotated 90: 10x20 at (5, 0)
//   outer rotated -45 > inner rotated 45 > 10x10 (the turns cancel exactly)
//   empty (7, 9), no content
class BoundsTree : public ::testing::Test {
  protected:
    void SetUp() override {
        a = place(root.addChild(std::make_unique<Container>()), 100, 50);
        r1 = place(a->addChild(box(10, 20)), 5, 5);
        // Lies outside r1's box on purpose, so a's corner is (-10, -10) if hidden children count
        // and (5, 5) if they do not.
        hidden = place(a->addChild(box(4, 4)), -10, -10);
        hidden->visible = false;
        m = place(root.addChild(std::make_unique<Container>()), 200, 0);
        m->scaleX = -2;
        mBox = m->addChild(box(10, 10));
        rot = place(root.addChild(std::make_unique<Container>()), 50, 50);
        rot->rotation = 90;
        // The offset applies before the parent's turn: x 5..15, y 0..20 becomes x -20..0, y 5..15,
        // then moves by (50, 50) to (30, 55) 20x10.
        rot->addChild(box(10, 20))->x = 5;
        outer = root.addChild(std::make_unique<Container>());
        // Boxing after each turn would grow the 10x10 square to 14.14 and then to 20; composing
        // the matrices first keeps it at 10.
        outer->rotation = -45;
        auto* inner = outer->addChild(std::make_unique<Container>());
        inner->rotation = 45;
        inner->addChild(box(10, 10));
        empty = place(root.addChild(std::make_unique<Container>()), 7, 9);
    }

    // Owns the whole tree. The pointers below only observe it and stay valid while their objects
    // remain in it.
    Container root;
    Container* a = nullptr;
    Shape* r1 = nullptr;
    Shape* hidden = nullptr;
    Container* m = nullptr;
    Shape* mBox = nullptr;
    Container* rot = nullptr;
    Container* outer = nullptr;
    Container* empty = nullptr;
};

TEST_F(BoundsTree, BoundsInSeveralSpaces) {
    struct Case {
        std::string what;
        const DisplayObject* object;
        const DisplayObject* space;
        Rect want;
    };
    // A null space means the coordinates outside the root; the root is untransformed here, so
    // &root gives the same numbers. For r1 in m, root x 105..115 maps through (200 - x) / 2 to
    // 42.5..47.5, the mirror swapping left and right.
    const Case cases[] = {
        {"shape in root", r1, nullptr, {105, 55, 10, 20}},
        {"shape in itself", r1, r1, {0, 0, 10, 20}},
        {"shape in parent", r1, a, {5, 5, 10, 20}},
        {"container includes hidden child", a, a, {-10, -10, 25, 35}},
        {"container includes hidden child, root", a, &root, {90, 40, 25, 35}},
        {"hidden child alone", hidden, nullptr, {90, 40, 4, 4}},
        {"mirrored, stretched child", m, nullptr, {180, 0, 20, 10}},
        {"mirrored child in its own space", mBox, m, {0, 0, 10, 10}},
        {"shape in a mirrored sibling's space", r1, m, {42.5, 55, 5, 20}},
        {"rotated a quarter turn", rot, nullptr, {30, 55, 20, 10}},
        {"root space of mirror into rotation", mBox, rot, {-50, -150, 10, 20}},
        {"cancelling turns are not boxed twice", outer, nullptr, {0, 0, 10, 10}},
        {"empty object: its origin", empty, nullptr, {7, 9, 0, 0}},
        {"empty object in another space", empty, a, {-93, -41, 0, 0}},
        {"whole tree", &root, nullptr, {0, 0, 200, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRect(c.object->getBounds(c.space), c.want, 1e-9);
    }
}

TEST_F(BoundsTree, TransformToAndLocalToGlobal) {
    // A mapped point is not reordered as a box is: r1's left edge lands at 47.5, the right edge of
    // its bounds in m.
    Point p = r1->transformTo(m).apply({0, 0});
    EXPECT_DOUBLE_EQ(p.x, 47.5);
    EXPECT_DOUBLE_EQ(p.y, 5 + 50);
    Point g = r1->localToGlobal({1, 2});
    EXPECT_DOUBLE_EQ(g.x, 106);
    EXPECT_DOUBLE_EQ(g.y, 57);
    Point back = r1->globalToLocal(g);
    EXPECT_DOUBLE_EQ(back.x, 1);
    EXPECT_DOUBLE_EQ(back.y, 2);
    EXPECT_EQ(r1->root(), &root);
    EXPECT_FALSE(hidden->isShownOnStage());
    EXPECT_TRUE(r1->isShownOnStage());
}

TEST(ShapeBounds, RotationGivesTheBoxOfTheTurnedContent) {
    Container root;
    auto* s = root.addChild(box(10, 10));
    s->rotation = 45;
    // Half the diagonal, 7.07: the turned square's corners are (0, 0), (h, h), (0, 2h) and (-h,
    // h).
    double h = 10 * std::sqrt(0.5);
    expectRect(s->getBounds(nullptr), {-h, 0, 2 * h, 2 * h}, 1e-9);
}

TEST(ShapeBounds, ScaleComesBeforeRotation) {
    Container root;
    auto* s = root.addChild(box(10, 20));
    s->scaleX = 2;
    s->rotation = 90;  // 20x20 after scaling, then turned about the origin
    // Turning first and stretching x afterwards would give (-40, 0) 40x10 instead.
    expectRect(s->getBounds(nullptr), {-20, 0, 20, 20});
    s->scaleY = -0.5;  // mirrored: 20x10 reaching up, turned to reach right
    expectRect(s->getBounds(nullptr), {0, 0, 10, 20});
}

TEST(ShapeBounds, StrokeAddsHalfItsWidthScaledByTheItemTransform) {
    Container root;
    auto* s = root.addChild(std::make_unique<Shape>());
    ShapeItem item;
    item.path.moveTo(0, 0);
    item.path.lineTo(10, 0);
    item.stroke = Paint::solid(0xFF000000);
    item.strokeWidth = 4;
    item.transform = Matrix::scaling(2, 3);  // half width 2 becomes 4 across x, 6 across y
    s->items.push_back(item);
    s->x = 100;
    // The line spans 0..20 after scaling. The stroke widens it to -4..24 by -6..6, its ends
    // included, and the shape's x then shifts it by 100.
    expectRect(s->getBounds(nullptr), {96, -6, 28, 12});

    s->items[0].stroke = Paint{};  // no stroke paint: the bare line
    // A box without height still keeps its position and width; it is not treated as empty.
    expectRect(s->getBounds(nullptr), {100, 0, 20, 0});
}

TEST(ShapeBounds, CurvesAreFollowedWithinTolerance) {
    // A circle of radius 10 from four cubics; its box is the circle's, not the control points'.
    const double k = 0.5522847498 * 10;
    auto s = std::make_unique<Shape>();
    ShapeItem item;
    item.path.moveTo(10, 0);
    item.path.cubicTo(10, k, k, 10, 0, 10);
    item.path.cubicTo(-k, 10, -10, k, -10, 0);
    item.path.cubicTo(-10, -k, -k, -10, 0, -10);
    item.path.cubicTo(k, -10, 10, -k, 10, 0);
    item.path.close();
    item.fill = Paint::solid(0xFF00FF00);
    s->items.push_back(item);
    expectRect(s->getBounds(nullptr), {-10, -10, 20, 20}, 1e-12);  // exact at the axes
    // A circle's box does not change when it turns (up to the cubics' 0.03% per side).
    s->rotation = 30;
    // This turn tells curve from control points: unturned, both reach exactly 10, but at 30
    // degrees the control point (10, -k) would reach x = 11.42.
    expectRect(s->getBounds(nullptr), {-10, -10, 20, 20}, 0.006);
    s->items[0].transform = Matrix::scaling(1, 3);  // stretched into an ellipse
    s->rotation = 90;
    // The item's stretch comes first, making y reach 30 either way; the shape's quarter turn then
    // lays that long axis along x.
    expectRect(s->getBounds(nullptr), {-30, -10, 60, 20}, 1e-9);

    // The local item was copied into the shape, so its path is still the plain circle, without the
    // stretch or turn.
    for (const auto& poly : item.path.flatten(0.01)) {
        ASSERT_GT(poly.size(), 8u);
        for (size_t i = 0; i < poly.size(); ++i) {
            Point p = poly[i];
            // The modulo adds the edge from the last point back to the first.
            Point q = poly[(i + 1) % poly.size()];
            Point mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
            EXPECT_NEAR(std::hypot(p.x, p.y), 10, 0.01);
            // Midpoints are where a chord strays furthest inside the arc, so this catches too few
            // segments even when each vertex lies on the circle.
            EXPECT_NEAR(std::hypot(mid.x, mid.y), 10, 0.02);
        }
    }
}

TEST(ShapeBounds, BitmapAndTextBoxes) {
    Container root;
    root.x = 10;
    auto data = std::make_shared<BitmapData>(8, 4);
    auto* bmp = root.addChild(std::make_unique<Bitmap>(data));
    bmp->scaleX = -1;
    // Mirroring puts the 8 pixels at -8..0, and the root's own x of 10 moves them to 2..10, so a
    // null space includes the root's transform.
    expectRect(bmp->getBounds(nullptr), {2, 0, 8, 4});
    auto* text = root.addChild(std::make_unique<TextField>());
    text->width = 50;
    text->height = 12;
    text->y = 3;
    // No text was set: the box comes from the field's width and height.
    expectRect(text->getBounds(nullptr), {10, 3, 50, 12});
    data->dispose();
    // The bitmap reads its size from the shared data on each call, so disposing that data shrinks
    // the box to the bitmap's origin.
    expectRect(bmp->getBounds(nullptr), {10, 0, 0, 0});
}

}  // namespace
}  // namespace wh
