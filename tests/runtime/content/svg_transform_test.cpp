// The transform attribute and its split into position, scale and rotation.

#include "runtime/content/svg_transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wh::svg {
namespace {

// Each field gets its own non-fatal check, so one bad matrix reports every wrong entry; the 1e-9
// tolerance is absolute and absorbs rounding from sine and cosine.
void expectMatrix(const Matrix& m, const Matrix& e, const char* what) {
    EXPECT_NEAR(m.a, e.a, 1e-9) << what;
    EXPECT_NEAR(m.b, e.b, 1e-9) << what;
    EXPECT_NEAR(m.c, e.c, 1e-9) << what;
    EXPECT_NEAR(m.d, e.d, 1e-9) << what;
    EXPECT_NEAR(m.tx, e.tx, 1e-9) << what;
    EXPECT_NEAR(m.ty, e.ty, 1e-9) << what;
}

TEST(SvgTransformTest, ParsesEveryFunctionAndLists) {
    const double t30 = std::tan(30 * 3.14159265358979323846 / 180);
    struct Case {
        const char* text;
        // Listed as a, b, c, d, tx, ty, where x' = a*x + c*y + tx and y' = b*x + d*y + ty; skewX
        // therefore puts its tangent in c and skewY in b.
        Matrix expected;
    };
    // Rotation about (10, 0) traced for the origin: shift to (-10, 0), turn 90 degrees to (0,
    // -10), shift back to (10, -10). In "scale(2),translate(10 0)" the move is itself scaled,
    // hence 20.
    const Case cases[] = {
        {"translate(10,20)", {1, 0, 0, 1, 10, 20}},
        {"translate(7)", {1, 0, 0, 1, 7, 0}},
        {"scale(2)", {2, 0, 0, 2, 0, 0}},
        {"scale(2 -3)", {2, 0, 0, -3, 0, 0}},
        {"matrix(1,2,3,4,5,6)", {1, 2, 3, 4, 5, 6}},
        {"rotate(90)", {0, 1, -1, 0, 0, 0}},
        // Rotation about (10, 0): the origin goes to (10, -10).
        {"rotate(90 10 0)", {0, 1, -1, 0, 10, -10}},
        {"skewX(30)", {1, 0, t30, 1, 0, 0}},
        {"skewY(30)", {1, t30, 0, 1, 0, 0}},
        // Applied right to left: scale first, then move.
        {"translate(10 0) scale(2)", {2, 0, 0, 2, 10, 0}},
        {"scale(2),translate(10 0)", {2, 0, 0, 2, 20, 0}},
        {"  translate( 1e1 , .5 )  ", {1, 0, 0, 1, 10, 0.5}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Matrix m;
        std::string error;
        ASSERT_TRUE(parseTransform(c.text, m, error)) << c.text << ": " << error;
        expectMatrix(m, c.expected, c.text);
    }
}

TEST(SvgTransformTest, RejectsMalformedLists) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Two message forms: a syntax error quotes the unread rest of the text, or 'end', while a
    // well-formed call with an unknown name or wrong count quotes name and count. A seventh matrix
    // value takes the first form.
    const Case cases[] = {
        {"translate(10", "bad transform at 'end'"},
        {"translate 10 20", "bad transform at '10 20'"},
        {"spin(3)", "bad transform 'spin' with 1 values"},
        {"rotate(1 2)", "bad transform 'rotate' with 2 values"},
        {"matrix(1 2 3 4 5 6 7)", "bad transform at '7)'"},
        {"scale(x)", "bad transform at 'x)'"},
        {"(1)", "bad transform at '(1)'"},
    };
    for (const Case& c : cases) {
        Matrix m;
        std::string error;
        EXPECT_FALSE(parseTransform(c.text, m, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(SvgTransformTest, DecomposesWithoutSkewAndRebuildsTheSameMatrix) {
    struct Case {
        const char* text;
        // In the order x, y, scaleX, scaleY, rotation in degrees. Angles are compared as plain
        // numbers, so a half turn has to come out as 180, not -180.
        Placement expected;
    };
    // Only a negative determinant counts as a mirror: scale(-1 1) has -1, but scale(-2 -2) has +4
    // and becomes a half turn with positive scales.
    const Case cases[] = {
        {"translate(10 20)", {10, 20, 1, 1, 0}},
        {"translate(5 6) rotate(30) scale(2 3)", {5, 6, 2, 3, 30}},
        {"rotate(-90)", {0, 0, 1, 1, -90}},
        {"rotate(180)", {0, 0, 1, 1, 180}},
        // Mirrors go into scaleX.
        {"scale(-1 1)", {0, 0, -1, 1, 0}},
        {"scale(-2 -2)", {0, 0, 2, 2, 180}},
        {"matrix(0 2 -2 0 1 1)", {1, 1, 2, 2, 90}},
    };
    for (const Case& c : cases) {
        Matrix m;
        std::string error;
        ASSERT_TRUE(parseTransform(c.text, m, error)) << c.text;
        Placement p;
        ASSERT_TRUE(decompose(m, p)) << c.text;
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.text;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.text;
        EXPECT_NEAR(p.scaleX, c.expected.scaleX, 1e-9) << c.text;
        EXPECT_NEAR(p.scaleY, c.expected.scaleY, 1e-9) << c.text;
        EXPECT_NEAR(p.rotation, c.expected.rotation, 1e-9) << c.text;
        DisplayObject o;
        place(o, p);
        // The round trip ties decompose to the order and angle direction that DisplayObject uses
        // when it builds its matrix.
        expectMatrix(o.localMatrix(), m, c.text);
    }
}

TEST(SvgTransformTest, SkewIsRecognised) {
    // Skew means the columns (a, b) and (c, d) are not perpendicular: for matrix(1 0 0.5 1 0 0)
    // their dot product is 0.5. Uneven scaling between two turns has the same effect.
    for (const char* text :
         {"skewX(10)", "skewY(-5)", "matrix(1 0 0.5 1 0 0)", "rotate(30) scale(2 1) rotate(20)"}) {
        Matrix m;
        std::string error;
        ASSERT_TRUE(parseTransform(text, m, error)) << text;
        Placement p;
        EXPECT_FALSE(decompose(m, p)) << text;
    }
}

// Any matrix, skewed or mirrored, is a turned and unevenly scaled object holding a turned one.
TEST(SvgTransformTest, SkewedMatricesSplitIntoTwoPlacements) {
    // The all-zero matrix collapses everything onto (1, 1), so the split must also cope with zero
    // scales.
    for (const char* text :
         {"skewX(20)", "translate(5 7) skewY(-35)", "matrix(1 0.2 0.4 1 3 4)",
          "rotate(30) scale(2 1) rotate(20)", "scale(-1 2) skewX(10)", "matrix(0 0 0 0 1 1)"}) {
        Matrix m;
        std::string error;
        ASSERT_TRUE(parseTransform(text, m, error)) << text;
        Placement outer, inner;
        decomposeSkewed(m, outer, inner);
        DisplayObject o, i;
        place(o, outer);
        place(i, inner);
        EXPECT_DOUBLE_EQ(inner.scaleX, 1) << text;
        EXPECT_DOUBLE_EQ(inner.scaleY, 1) << text;
        // The outer placement is the left factor, so the inner turn applies first.
        expectMatrix(o.localMatrix() * i.localMatrix(), m, text);
    }
}

}  // namespace
}  // namespace wh::svg
