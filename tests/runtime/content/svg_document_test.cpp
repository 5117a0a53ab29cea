// Documents to display objects: groups, shapes, style cascade, gradients, symbols, frames,
// instances and their names, layers, text fields and images.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "runtime/display/bitmap.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/render/png.h"
#include "svg_test_util.h"

namespace wh {
namespace {

using svgtest::parse;
using svgtest::wrap;

// The stage of a document that must read without faults.
std::unique_ptr<Container> stageOf(const std::string& content,
                                   std::vector<ContentError>* out = nullptr) {
    // Both faults here are checked with EXPECT, not ASSERT: gtest's ASSERT macros return without a
    // value, so they cannot stand in a function that returns a stage.
    auto p = parse(wrap(content));
    EXPECT_TRUE(p.doc) << svgtest::joined(p.errors);
    // After a failed read the test has already failed, but callers go on to dereference the stage.
    // An empty container lets them run to their own checks instead of crashing on null.
    if (!p.doc) return std::make_unique<Container>();
    std::vector<ContentError> errors;
    // The same list goes to the factory and to the stage being made, so a fault inside a nested
    // instance shows up beside the faults of the stage itself.
    auto stage = p.doc->instantiateRoot(p.doc->localFactory(errors), errors);
    if (out)
        *out = errors;
    else
        EXPECT_TRUE(errors.empty()) << svgtest::joined(errors);
    return stage;
}

// Gives the single item of a named or unmerged drawing. The result refers into the shape, so it is
// valid only while the stage that owns the shape lives; tests keep `stage` in a local for that
// reason. A null or non-Shape object fails the expectation. A shape with no item or several gives
// the default item without a failure here, so the caller's value checks have to catch it. That
// default is static, which keeps the returned reference valid.
const ShapeItem& onlyItem(const DisplayObject* o) {
    auto* s = dynamic_cast<const Shape*>(o);
    EXPECT_NE(s, nullptr);
    static ShapeItem none;
    if (!s || s->items.size() != 1) return none;
    return s->items[0];
}

// The three transforms multiply to a matrix whose x axis becomes (0, 2) and whose y axis becomes
// (-3, 0). The axes stay at right angles, so move, rotation and scale describe it fully: lengths 2
// and 3, turned by 90 degrees. Contrast the skewed group in the next test.
TEST(SvgDocumentTest, GroupsBecomeContainersWithTheirTransformSplit) {
    auto stage = stageOf(R"svg(
      <g data-name="panel" transform="translate(10 20) rotate(90) scale(2 3)" opacity="0.5">
        <rect data-name="barrier" x="1" y="2" width="3" height="4"/>
      </g>)svg");
    ASSERT_EQ(stage->numChildren(), 1);
    auto* panel = dynamic_cast<Container*>(stage->childAt(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, "panel");
    EXPECT_DOUBLE_EQ(panel->x, 10);
    EXPECT_DOUBLE_EQ(panel->y, 20);
    EXPECT_DOUBLE_EQ(panel->rotation, 90);
    EXPECT_DOUBLE_EQ(panel->scaleX, 2);
    EXPECT_DOUBLE_EQ(panel->scaleY, 3);
    EXPECT_DOUBLE_EQ(panel->alpha, 0.5);
    DisplayObject* barrier = panel->getChildByName("barrier");
    ASSERT_NE(barrier, nullptr);
    // Measured in the panel's own coordinates, so the panel's move, turn and scale do not enter
    // and the numbers are those written on the rectangle.
    const Rect b = barrier->getBounds(panel);
    EXPECT_NEAR(b.x, 1, 1e-9);
    EXPECT_NEAR(b.y, 2, 1e-9);
    EXPECT_NEAR(b.width, 3, 1e-9);
    EXPECT_NEAR(b.height, 4, 1e-9);
}

// A skew cannot be written as x, y, rotation and scale. The group therefore stays at identity, and
// the matrices of both groups end up in the transform of the shape item; the inner group's plain
// move goes there too, as it lies below the skew.
TEST(SvgDocumentTest, SkewedGroupsBakeTheirTransformIntoTheShapesBelow) {
    auto stage = stageOf(R"svg(
      <g data-name="leaning" transform="translate(5 0) skewX(45)">
        <g transform="translate(0 10)"><path d="M0 0 L10 0"/></g>
      </g>)svg");
    auto* leaning = dynamic_cast<Container*>(stage->getChildByName("leaning"));
    ASSERT_NE(leaning, nullptr);
    EXPECT_DOUBLE_EQ(leaning->x, 0);
    EXPECT_DOUBLE_EQ(leaning->rotation, 0);
    auto* inner = dynamic_cast<Container*>(leaning->childAt(0));
    ASSERT_NE(inner, nullptr);
    const ShapeItem& item = onlyItem(inner->childAt(0));
    // (0, 0) in the path goes through translate(0 10), skewX(45) and translate(5 0).
    const Point p = item.transform.apply({0, 0});
    // Innermost first: (0, 0) moves to (0, 10); skewX(45) adds y * tan(45) = 10 to x, giving (10,
    // 10); translate(5 0) gives (15, 10). Applying them in another order would give a different x.
    EXPECT_NEAR(p.x, 15, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);
}

TEST(SvgDocumentTest, StyleCascadesThroughGroupsAndStyleBeatsAttributes) {
    auto stage = stageOf(R"svg(
      <g fill="#ff0000" stroke="blue" stroke-width="3" style="fill-opacity:0.5">
        <rect data-name="a" width="1" height="1"/>
        <rect data-name="b" width="1" height="1" fill="#00ff00" style="fill:#0000ff"/>
        <g style="stroke:none;fill-rule:evenodd">
          <rect data-name="c" width="1" height="1" stroke-linejoin="round"/>
        </g>
        <rect data-name="d" width="1" height="1" fill="inherit" opacity="0.25"
              style="stroke-linecap:round;stroke-miterlimit:8"/>
        <rect data-name="e" width="1" height="1" color="#123456" fill="currentColor"/>
      </g>
      <rect data-name="plain" width="1" height="1"/>)svg");
    auto* g = dynamic_cast<Container*>(stage->childAt(0));
    ASSERT_NE(g, nullptr);
    // Rectangle a sets no paint, so all its values come from the group. The fill-opacity 0.5 turns
    // into alpha 0x80 (127.5 rounded up) on the fill alone; the stroke stays opaque at 0xFF.
    const ShapeItem& a = onlyItem(g->getChildByName("a"));
    EXPECT_EQ(a.fill.kind, Paint::Kind::Solid);
    EXPECT_EQ(a.fill.color, 0x80FF0000u);
    EXPECT_EQ(a.stroke.color, 0xFF0000FFu);
    EXPECT_DOUBLE_EQ(a.strokeWidth, 3);
    // The style's blue wins over the green attribute on the same element, while the alpha 0x80
    // still comes from the group.
    EXPECT_EQ(onlyItem(g->getChildByName("b")).fill.color, 0x800000FFu);
    // Each named rectangle is a child of its own, so a and b take indices 0 and 1 and the unnamed
    // inner group is at 2.
    auto* inner = dynamic_cast<Container*>(g->childAt(2));
    ASSERT_NE(inner, nullptr);
    // Mixes both sources: no stroke and the even-odd rule come from the inner group's style, the
    // round join from an attribute of the rectangle itself.
    const ShapeItem& c = onlyItem(inner->getChildByName("c"));
    EXPECT_EQ(c.stroke.kind, Paint::Kind::None);
    EXPECT_EQ(c.fillRule, FillRule::EvenOdd);
    EXPECT_EQ(c.lineJoin, LineJoin::Round);
    DisplayObject* d = g->getChildByName("d");
    // `inherit` takes the group's red together with its 0.5 opacity. The element's own opacity
    // 0.25 is not multiplied into the colour, which keeps alpha 0x80; it becomes the alpha of the
    // display object.
    EXPECT_EQ(onlyItem(d).fill.color, 0x80FF0000u);
    EXPECT_EQ(onlyItem(d).lineCap, LineCap::Round);
    EXPECT_DOUBLE_EQ(onlyItem(d).miterLimit, 8);
    EXPECT_DOUBLE_EQ(d->alpha, 0.25);
    // `currentColor` reads the color attribute of the same element, and the group's fill-opacity
    // applies to it as to any other fill.
    EXPECT_EQ(onlyItem(g->getChildByName("e")).fill.color, 0x80123456u);
    const ShapeItem& plain = onlyItem(stage->getChildByName("plain"));
    // Outside the group nothing is inherited, so SVG's initial values hold: an opaque black fill
    // and no stroke.
    EXPECT_EQ(plain.fill.color, 0xFF000000u);
    EXPECT_EQ(plain.stroke.kind, Paint::Kind::None);
}

TEST(SvgDocumentTest, ColoursInEveryNotation) {
    struct Case {
        const char* fill;
        uint32_t argb;
    };
    // Expected values are ARGB with alpha 0xFF. Three-digit hex doubles each digit (a becomes AA),
    // 50% of 255 is 127.5 and rounds up to 0x80, and neither hex digits nor colour names depend on
    // case.
    const Case cases[] = {
        {"#abc", 0xFFAABBCC},         {"#A0b1C2", 0xFFA0B1C2},
        {"rgb(1, 2, 3)", 0xFF010203}, {"rgb(100%,0%,50%)", 0xFFFF0080},
        {"orange", 0xFFFFA500},       {"Grey", 0xFF808080},
    };
    // Each notation gets a document of its own, and the failure message carries the fill text to
    // tell which row broke.
    for (const Case& c : cases) {
        auto stage = stageOf(std::string("<rect data-name=\"r\" width=\"1\" height=\"1\" fill=\"") +
                             c.fill + "\"/>");
        EXPECT_EQ(onlyItem(stage->getChildByName("r")).fill.color, c.argb) << c.fill;
    }
}

TEST(SvgDocumentTest, GradientsResolveUnitsTransformsAndInheritedStops) {
    auto stage = stageOf(R"svg(
      <defs>
        <linearGradient id="stops">
          <stop offset="0" stop-color="#ff0000"/>
          <stop offset="50%" style="stop-color:#0000ff;stop-opacity:0.5"/>
          <stop offset="0.2" stop-color="#00ff00"/>
        </linearGradient>
        <linearGradient id="box" xlink:href="#stops" x1="0" y1="0" x2="1" y2="0"
                        spreadMethod="reflect"/>
        <linearGradient id="user" href="#stops" gradientUnits="userSpaceOnUse"
                        x1="5" y1="0" x2="15" y2="0" gradientTransform="translate(1 2)"/>
        <radialGradient id="round" xlink:href="#stops" cx="0.5" cy="0.5" r="0.5"/>
        <linearGradient id="single"><stop offset="0" stop-color="#336699"/></linearGradient>
      </defs>
      <rect data-name="box" x="10" y="20" width="100" height="50" fill="url(#box)"/>
      <rect data-name="user" width="10" height="10" fill="url('#user')" fill-opacity="0.5"/>
      <circle data-name="round" cx="0" cy="0" r="10" style="fill:url(#round)"/>
      <rect data-name="single" width="1" height="1" fill="url(#single)"/>
      <rect data-name="fallback" width="1" height="1" fill="url(#nothing) #123456"/>)svg");
    // These paints are references into shapes owned by `stage`, which has to outlive them.
    const Paint& box = onlyItem(stage->getChildByName("box")).fill;
    ASSERT_EQ(box.kind, Paint::Kind::LinearGradient);
    EXPECT_EQ(box.spread, Paint::Spread::Reflect);
    // The gradient `box` writes no stops; all three come through its href, while coordinates and
    // spread are its own. The third stop is written as 0.2 but follows 0.5, so it is raised to
    // 0.5.
    ASSERT_EQ(box.stops.size(), 3u);
    EXPECT_EQ(box.stops[0].color, 0xFFFF0000u);
    EXPECT_DOUBLE_EQ(box.stops[1].offset, 0.5);
    // The stop's own stop-opacity of 0.5 gives the alpha 0x80, here without any fill-opacity on
    // the rectangle.
    EXPECT_EQ(box.stops[1].color, 0x800000FFu);
    // Offsets never go back.
    EXPECT_DOUBLE_EQ(box.stops[2].offset, 0.5);
    // Bounding-box units: (0,0)-(1,0) spans the rectangle.
    const Point start = box.gradientTransform.apply({box.x1, box.y1});
    const Point end = box.gradientTransform.apply({box.x2, box.y2});
    // The coordinates stay 0 to 1 and the transform carries the box: x = 10 + 0 * 100 = 10 at the
    // start and 10 + 1 * 100 = 110 at the end, with y at the top edge, 20. Checking the mapped
    // points rather than the raw fields leaves open how the two share the work.
    EXPECT_NEAR(start.x, 10, 1e-9);
    EXPECT_NEAR(start.y, 20, 1e-9);
    EXPECT_NEAR(end.x, 110, 1e-9);

    const Paint& user = onlyItem(stage->getChildByName("user")).fill;
    ASSERT_EQ(user.kind, Paint::Kind::LinearGradient);
    // With userSpaceOnUse the coordinates are already in the drawing's units, so they stay as
    // written and the transform is just the gradientTransform, with no bounding box in it.
    EXPECT_DOUBLE_EQ(user.x1, 5);
    EXPECT_DOUBLE_EQ(user.x2, 15);
    EXPECT_EQ(user.gradientTransform, Matrix::translation(1, 2));
    EXPECT_EQ(user.stops[0].color, 0x80FF0000u);  // fill-opacity reaches the stops

    const Paint& round = onlyItem(stage->getChildByName("round")).fill;
    ASSERT_EQ(round.kind, Paint::Kind::RadialGradient);
    // The circle's box runs from -10 to 10, so the centre 0.5 lands at -10 + 0.5 * 20 = 0 and the
    // radius is 0.5 * 20 = 10. The radius goes through applyVector because it is a length and must
    // not pick up the move to the box's corner.
    const Point centre = round.gradientTransform.apply({round.cx, round.cy});
    EXPECT_NEAR(centre.x, 0, 1e-9);
    EXPECT_NEAR(centre.y, 0, 1e-9);
    EXPECT_NEAR(round.gradientTransform.applyVector({round.r, 0}).x, 10, 1e-9);

    // A gradient with one stop has nothing to blend, so it arrives as a solid paint in the colour
    // of that stop.
    EXPECT_EQ(onlyItem(stage->getChildByName("single")).fill.kind, Paint::Kind::Solid);
    EXPECT_EQ(onlyItem(stage->getChildByName("single")).fill.color, 0xFF336699u);
    // The reference names no gradient, and the colour written after it is used instead. Without
    // that second value there would be nothing to fall back on.
    EXPECT_EQ(onlyItem(stage->getChildByName("fallback")).fill.color, 0xFF123456u);
}

const char* const kLibrary = R"svg(
  <defs>
    <symbol id="Wolf_IDL">
      <use href="#Wolf_frames" data-name="clip"/>
    </symbol>
    <symbol id="Wolf_frames">
      <rect data-name="barrier" width="4" height="4" style="display:none"/>
      <g data-frame="1"><rect width="10" height="10"/></g>
      <g data-frame="2" style="display:none"><rect width="20" height="10"/></g>
      <g data-frame="3" transform="translate(5 0)" opacity="0.5">
        <rect data-name="part" width="30" height="10"/>
      </g>
    </symbol>
    <g id="Tree" transform="translate(0 -50)">
      <path d="M0 0 L10 0 L5 -20 Z" fill="green"/>
    </g>
    <linearGradient id="notASymbol"/>
  </defs>
  <g inkscape:groupmode="layer" inkscape:label="Layer 1" transform="translate(100 0)">
    <use xlink:href="#Wolf_IDL" x="7" y="8" inkscape:label="wolf" id="use12"/>
    <use xlink:href="#Tree" transform="scale(-1 1)" id="use13"/>
  </g>
  <g inkscape:groupmode="layer" inkscape:label="hidden layer" style="display:none">
    <rect data-name="goal" width="5" height="5"/>
  </g>)svg";

TEST(SvgDocumentTest, SymbolsFramesInstancesAndNames) {
    auto p = parse(wrap(kLibrary));
    ASSERT_TRUE(p.doc) << svgtest::joined(p.errors);
    // Symbols are listed in document order. The group in <defs> is among them; the gradient next
    // to it has an id too but draws nothing and is not one.
    EXPECT_EQ(p.doc->symbolNames(), (std::vector<std::string>{"Wolf_IDL", "Wolf_frames", "Tree"}));
    EXPECT_TRUE(p.doc->hasSymbol("Tree"));
    EXPECT_FALSE(p.doc->hasSymbol("notASymbol"));

    std::vector<ContentError> errors;
    // The caller owns the clip and `instantiate` fills it. Nested symbols, such as Wolf_frames
    // here, are made through the factory passed along.
    Clip wolf;
    ASSERT_TRUE(p.doc->instantiate("Wolf_IDL", wolf, p.doc->localFactory(errors), errors))
        << svgtest::joined(errors);
    // Wolf_IDL has no data-frame group of its own and so counts one frame; the three frames belong
    // to the clip nested in it.
    EXPECT_EQ(wolf.totalFrames(), 1);
    auto* clip = dynamic_cast<Clip*>(wolf.getChildByName("clip"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 3);
    // The hit area outside the frames stays whatever frame shows; it keeps its hidden state.
    DisplayObject* barrier = clip->getChildByName("barrier");
    ASSERT_NE(barrier, nullptr);
    EXPECT_FALSE(barrier->visible);
    EXPECT_EQ(clip->getBounds(clip).width, 10);
    clip->gotoFrame(2);
    // The same pointer, not merely the same name: the barrier is kept across the frame change
    // rather than made anew, so code that holds it can go on using it.
    EXPECT_EQ(clip->getChildByName("barrier"), barrier);
    // A frame hidden while drawing in Inkscape still shows when it is the current frame.
    EXPECT_EQ(clip->getBounds(clip).width, 20);
    // The barrier is hidden, so a visible child at index 0 has to be the drawing of frame 2,
    // although the barrier is written first in the symbol.
    EXPECT_TRUE(clip->childAt(0)->visible);
    clip->gotoFrame(3);
    // The move and the opacity are written on the frame's group, yet they are found on the part. A
    // frame group is no object of its own, so what it sets has to pass to its children.
    DisplayObject* part = clip->getChildByName("part");
    ASSERT_NE(part, nullptr);
    EXPECT_DOUBLE_EQ(part->x, 5);
    EXPECT_DOUBLE_EQ(part->alpha, 0.5);
    EXPECT_TRUE(errors.empty()) << svgtest::joined(errors);

    // The list was just checked to be empty, so reusing it still lets the next check speak for the
    // stage alone.
    auto stage = p.doc->instantiateRoot(p.doc->localFactory(errors), errors);
    EXPECT_TRUE(errors.empty()) << svgtest::joined(errors);
    // Layers are not objects: their contents are children of the stage.
    ASSERT_EQ(stage->numChildren(), 3);
    // The three children are the wolf, the tree and the goal, in document order, with the objects
    // of both layers in one row.
    auto* placed = dynamic_cast<Clip*>(stage->getChildByName("wolf"));
    ASSERT_NE(placed, nullptr);
    // The layer moves by 100 and the use by 7. As the layer is not an object, its move is added to
    // the instance: 100 + 7 = 107.
    EXPECT_DOUBLE_EQ(placed->x, 107);
    EXPECT_DOUBLE_EQ(placed->y, 8);
    EXPECT_NE(placed->getChildByName("clip"), nullptr);
    // Ids are not instance names.
    auto* tree = dynamic_cast<Clip*>(stage->childAt(1));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->name, "");
    // Layer and use together give a move by 100 and a flip, which fits in x and scaleX. The flip
    // touches only x; the path's top at -20 and the definition's own move of -50 make the -70
    // expected below.
    EXPECT_DOUBLE_EQ(tree->x, 100);
    EXPECT_DOUBLE_EQ(tree->scaleX, -1);
    // A group defined in <defs> keeps its own transform inside the instance.
    EXPECT_DOUBLE_EQ(tree->getBounds(tree).y, -70);
    // The hidden layer's objects exist, hidden.
    DisplayObject* goal = stage->getChildByName("goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(goal->visible);
}

// Stands in for a package: the document asks for each instance by symbol name and places whatever
// it gets back.
TEST(SvgDocumentTest, TheFactoryMakesEveryInstance) {
    auto p = parse(wrap(kLibrary));
    ASSERT_TRUE(p.doc);
    std::vector<std::string> asked;
    std::vector<ContentError> errors;
    InstanceFactory factory = [&](std::string_view name) -> std::unique_ptr<Clip> {
        asked.emplace_back(name);
        if (name == "Tree") return nullptr;  // as if the package did not know it
        auto clip = std::make_unique<Clip>();
        // A name of the factory's own shows below whether the name written on the <use> replaces
        // it.
        clip->name = "from factory";
        return clip;
    };
    auto stage = p.doc->instantiateRoot(factory, errors);
    // Only the two instances on the stage are asked for, in document order. Wolf_frames is not,
    // because this factory returns an empty clip and never calls `instantiate` for Wolf_IDL.
    EXPECT_EQ(asked, (std::vector<std::string>{"Wolf_IDL", "Tree"}));
    // A null from the factory becomes one error at the element that asked, and only that instance
    // is left out.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text(), "test.svg:22: <use>: unknown symbol 'Tree'");
    // The instance name replaces the factory's; the rest of the stage is still made.
    ASSERT_NE(stage->getChildByName("wolf"), nullptr);
    EXPECT_NE(stage->getChildByName("goal"), nullptr);
}

TEST(SvgDocumentTest, UnnamedDrawingsShareOneShapeAndNamedOnesStandAlone) {
    auto stage = stageOf(R"svg(
      <rect width="1" height="1"/>
      <circle r="2" transform="translate(5 5)"/>
      <rect data-name="air" width="3" height="3" transform="translate(7 8)"/>
      <path d="M0 0 L1 1" stroke="black"/>)svg");
    // The first two drawings merge, `air` is separate, and the path after it starts a new shape.
    // Merging the path into the first shape would draw it below `air` and change the picture.
    ASSERT_EQ(stage->numChildren(), 3);
    auto* merged = dynamic_cast<Shape*>(stage->childAt(0));
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->items.size(), 2u);
    // Merged drawings share one object, so each keeps its own transform on its item.
    EXPECT_EQ(merged->items[1].transform, Matrix::translation(5, 5));
    auto* air = dynamic_cast<Shape*>(stage->childAt(1));
    EXPECT_EQ(air->name, "air");
    // A named drawing can be moved by code, so its transform sits on the object and its item is
    // left at identity. Having it in both places would apply it twice.
    EXPECT_DOUBLE_EQ(air->x, 7);
    EXPECT_EQ(air->items[0].transform, Matrix());
}

TEST(SvgDocumentTest, TextBecomesATextField) {
    auto stage = stageOf(R"svg(
      <text data-name="output" x="100" y="50" data-width="200" data-height="80"
            style="font-size:20px;font-weight:bold;fill:#ff8800;text-anchor:middle"
            xml:space="preserve"><tspan sodipodi:role="line" x="100" y="50">First  line</tspan><tspan
            sodipodi:role="line" x="100" y="75">Second</tspan></text>
      <text inkscape:label="label" x="0" y="10">  spaced
         out   text </text>)svg");
    auto* t = dynamic_cast<TextField*>(stage->getChildByName("output"));
    ASSERT_NE(t, nullptr);
    // Each tspan marked as a line begins a new line of text. xml:space="preserve" keeps the double
    // space, and the line break in the source falls inside a tag, so it adds nothing.
    EXPECT_EQ(t->text, "First  line\nSecond");
    EXPECT_DOUBLE_EQ(t->format.size, 20);
    EXPECT_TRUE(t->format.bold);
    EXPECT_EQ(t->format.color, 0xFFFF8800u);
    EXPECT_EQ(t->format.align, TextAlign::Center);
    // The box size comes from data-width and data-height. With text-anchor middle, x = 100 is the
    // middle of the box, so its left edge is 100 - 200 / 2 = 0.
    EXPECT_DOUBLE_EQ(t->width, 200);
    EXPECT_DOUBLE_EQ(t->height, 80);
    // Centred on x; the first baseline at y.
    EXPECT_DOUBLE_EQ(t->x, 0);
    // SVG places text by its baseline, a text field by its top, so y is less than 50 by roughly
    // the font's ascent. For size 20 a range of 15 to 25 is accepted, which avoids tying the test
    // to exact font metrics.
    EXPECT_LT(t->y, 50 - 15);
    EXPECT_GT(t->y, 50 - 25);
    EXPECT_FALSE(t->wordWrap);
    auto* label = dynamic_cast<TextField*>(stage->getChildByName("label"));
    ASSERT_NE(label, nullptr);
    // Without xml:space the line break and the runs of spaces shrink to one space each and the
    // ends are trimmed.
    EXPECT_EQ(label->text, "spaced out text");
}

// A skewed field keeps its whole matrix: a turned field in a container that scales unevenly;
// its box still takes hits where it is drawn.
TEST(SvgDocumentTest, SkewedTextKeepsItsWholeTransform) {
    auto stage = stageOf(R"svg(
      <text data-name="slanted" x="10" y="30" data-width="100" data-height="20"
            transform="skewX(-30)">Slanted</text>)svg");
    ASSERT_EQ(stage->numChildren(), 1);
    auto* box = dynamic_cast<Container*>(stage->childAt(0));
    ASSERT_NE(box, nullptr);
    // The extra container only carries part of the matrix. It has no name, so the written name
    // belongs to the field alone.
    EXPECT_EQ(box->name, "");
    auto* t = dynamic_cast<TextField*>(box->childAt(0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "slanted");
    EXPECT_EQ(t->text, "Slanted");
    // The box's corners go where skewX(-30) takes them.
    const double shear = std::tan(-30 * std::numbers::pi / 180);
    // Two corners are compared by their difference, which cancels the field's position. Going down
    // 20 shifts x by 20 * tan(-30), about -11.55, and leaves the height at 20.
    const Point topLeft = t->localToGlobal({0, 0});
    const Point bottomLeft = t->localToGlobal({0, 20});
    EXPECT_NEAR(bottomLeft.x - topLeft.x, 20 * shear, 1e-9);
    EXPECT_NEAR(bottomLeft.y - topLeft.y, 20, 1e-9);
    const Point middle = t->localToGlobal({50, 10});
    EXPECT_TRUE(stage->hitTestPoint(middle.x, middle.y, true));
    // Just left of the slanted edge is not over it.
    const Point outside = t->localToGlobal({-3, 19});
    EXPECT_FALSE(stage->hitTestPoint(outside.x, outside.y, true));
}

TEST(SvgDocumentTest, TextWrapsOnlyWhenItsBoxSaysSo) {
    // Read with `parse` instead of `stageOf`, because the warnings are kept by the document and
    // `stageOf` hands back only the stage.
    auto p = parse(wrap(R"svg(
      <text data-name="wrapped" data-wrap="true" data-width="80" x="0" y="10">a long line</text>
      <text data-name="plain" data-wrap="false" x="0" y="30">short</text>
      <text data-name="odd" data-wrap="yes" x="0" y="50">odd</text>)svg"));
    ASSERT_TRUE(p.doc) << svgtest::joined(p.errors);
    // Anything but "true" or "false" is a warning, and that text does not wrap.
    EXPECT_NE(svgtest::joined(p.doc->warnings()).find("data-wrap"), std::string::npos);
    std::vector<ContentError> errors;
    auto stage = p.doc->instantiateRoot(p.doc->localFactory(errors), errors);
    ASSERT_TRUE(stage);
    // Wrapping has to be asked for: "false" and an unknown value both leave it off, and the field
    // with the unknown value is made all the same.
    EXPECT_TRUE(dynamic_cast<TextField*>(stage->getChildByName("wrapped"))->wordWrap);
    EXPECT_FALSE(dynamic_cast<TextField*>(stage->getChildByName("plain"))->wordWrap);
    EXPECT_FALSE(dynamic_cast<TextField*>(stage->getChildByName("odd"))->wordWrap);
}

TEST(SvgDocumentTest, ImagesLoadRelativeToTheFileAndAreShared) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("wh_svg_image_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "pics");
    BitmapData pixels(4, 2, true, 0);
    pixels.setPixel32(0, 0, 0xFF00FF00);
    std::string error;
    ASSERT_TRUE(writePng(pixels, dir / "pics" / "dot.png", error)) << error;
    {
        // The block closes the stream, which writes the file out in full before it is read below.
        std::ofstream out(dir / "art.svg");
        out << wrap(R"svg(
          <image data-name="sky" xlink:href="pics/dot.png" x="3" y="4" width="8" height="2"/>
          <image href="pics/dot.png" transform="skewX(20)"/>)svg");
    }
    std::vector<ContentError> errors;
    // A real file is needed here, since image paths are resolved against the folder that holds the
    // document.
    auto doc = SvgDocument::read(dir / "art.svg", errors);
    ASSERT_TRUE(doc) << svgtest::joined(errors);
    auto stage = doc->instantiateRoot(doc->localFactory(errors), errors);
    auto* sky = dynamic_cast<Bitmap*>(stage->getChildByName("sky"));
    ASSERT_NE(sky, nullptr);
    ASSERT_TRUE(sky->bitmapData);
    EXPECT_EQ(sky->bitmapData->width(), 4);
    EXPECT_EQ(sky->bitmapData->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_DOUBLE_EQ(sky->x, 3);
    // The picture is 4 x 2 pixels and is drawn at 8 x 2, so the scales are 8 / 4 = 2 and 2 / 2 =
    // 1.
    EXPECT_DOUBLE_EQ(sky->scaleX, 2);
    EXPECT_DOUBLE_EQ(sky->scaleY, 1);
    // A skewed image is a shape filled with the same pixels.
    auto* skewed = dynamic_cast<Shape*>(stage->childAt(1));
    ASSERT_NE(skewed, nullptr);
    EXPECT_EQ(skewed->items[0].fill.kind, Paint::Kind::TiledBitmap);
    // Compares the pointers, not the pixels: both elements name the same file, and it is held
    // once.
    EXPECT_EQ(skewed->items[0].fill.bitmap, sky->bitmapData);
    std::filesystem::remove_all(dir);
}

TEST(SvgDocumentTest, ImagesCannotLeaveTheFolderThroughLinks) {
    const auto base =
        std::filesystem::temp_directory_path() / ("wh_svg_link_test_" + std::to_string(::getpid()));
    // Creating a symlink throws if the name is taken, so a folder left behind by an earlier
    // process with the same id has to go first.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "package");
    BitmapData pixels(1, 1, true, 0);
    std::string error;
    // The target is a valid PNG and the link has a plain relative name, so the refusal can only
    // come from where the link leads.
    ASSERT_TRUE(writePng(pixels, base / "outside.png", error)) << error;
    std::filesystem::create_symlink(base / "outside.png", base / "package" / "link.png");
    {
        std::ofstream out(base / "package" / "art.svg");
        out << wrap("<image href=\"link.png\"/>");
    }
    std::vector<ContentError> errors;
    EXPECT_EQ(SvgDocument::read(base / "package" / "art.svg", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // Only the message is compared, because the file's path differs from run to run.
    EXPECT_EQ(errors[0].message, "image 'link.png' leads outside the SVG file's folder");
    std::filesystem::remove_all(base);
}

TEST(SvgDocumentTest, QuietlySkipsEditorDataAndForeignElements) {
    auto stage = stageOf(R"svg(
      <title>Art</title><desc>notes</desc>
      <metadata><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"/></metadata>
      <sodipodi:namedview pagecolor="#ffffff"/>
      <inkscape:path-effect id="pe"/>
      <svg:rect xmlns:svg="http://www.w3.org/2000/svg" data-name="prefixed" width="1" height="1"/>
      <g><title>a group</title><rect width="1" height="1"/></g>)svg");
    // The element is recognised by its namespace, so the prefix in front of `rect` makes no
    // difference.
    EXPECT_NE(stage->getChildByName("prefixed"), nullptr);
    // The prefixed rectangle and the group. The titles, the metadata and the editor's elements add
    // no children.
    EXPECT_EQ(stage->numChildren(), 2);
}

}  // namespace
}  // namespace wh

namespace wh {
namespace {

// For tests that write their own root element. Returns null after recording a failure, so callers
// check before using it. The move is needed because `doc` is a member of a local, which a return
// statement does not move by itself.
std::unique_ptr<SvgDocument> readOrFail(const std::string& text) {
    auto p = parse(text);
    EXPECT_TRUE(p.doc) << svgtest::joined(p.errors);
    return std::move(p.doc);
}

// Left open on purpose, with a space at the end, so that each test adds its own attributes and
// closes the tag.
const char* const kSvgOpen =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";

TEST(SvgDocumentTest, ThePageMapsUserUnitsOntoStageUnits) {
    struct Case {
        const char* attributes;
        double width, height;  // the page in stage units
        Rect square;           // where a 10-unit square at (10, 10) lands
    };
    // Stage units are CSS pixels, 96 to an inch of 25.4 mm. In the first case one user unit is one
    // millimetre, about 3.78 stage units.
    const double mm = 96 / 25.4;
    // 36pt is 36 * 96 / 72 = 48. With only a width of 400, the height follows from the view box's
    // ratio, 200, and the scale is 2. In the percentage case the page is 50% of 200 by 100% of
    // 100; the scale is 0.5, the spare height puts 25 above, and the view box's origin of 10
    // brings the square to x 0. With `none` each axis scales alone, 2 and 1. With `slice` the
    // larger of 0.5 and 1 is used, and xMin keeps x unshifted.
    const Case cases[] = {
        {"width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\"",
         100 * mm,
         100 * mm,
         {10 * mm, 10 * mm, 10 * mm, 10 * mm}},
        {"width=\"36pt\" height=\"1in\"", 48, 96, {10, 10, 10, 10}},
        {"viewBox=\"0 0 200 100\"", 200, 100, {10, 10, 10, 10}},
        {"width=\"400\" viewBox=\"0 0 200 100\"", 400, 200, {20, 20, 20, 20}},
        {"width=\"50%\" height=\"100%\" viewBox=\"10 10 200 100\"", 100, 100, {0, 25, 5, 5}},
        {"width=\"100\" height=\"100\" viewBox=\"0 0 50 100\" preserveAspectRatio=\"none\"",
         100,
         100,
         {20, 10, 20, 10}},
        {"width=\"100\" height=\"100\" viewBox=\"0 0 200 100\" "
         "preserveAspectRatio=\"xMinYMax slice\"",
         100,
         100,
         {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        auto doc = readOrFail(std::string(kSvgOpen) + c.attributes +
                              "><rect data-name=\"r\" x=\"10\" y=\"10\" width=\"10\" "
                              "height=\"10\"/></svg>");
        // A case that does not read has failed already; the remaining ones still run.
        if (!doc) continue;
        EXPECT_NEAR(doc->viewportWidth(), c.width, 1e-9) << c.attributes;
        EXPECT_NEAR(doc->viewportHeight(), c.height, 1e-9) << c.attributes;
        std::vector<ContentError> errors;
        auto stage = doc->instantiateRoot(doc->localFactory(errors), errors);
        const Rect b = stage->getChildByName("r")->getBounds(stage.get());
        EXPECT_NEAR(b.x, c.square.x, 1e-9) << c.attributes;
        EXPECT_NEAR(b.y, c.square.y, 1e-9) << c.attributes;
        EXPECT_NEAR(b.width, c.square.width, 1e-9) << c.attributes;
        EXPECT_NEAR(b.height, c.square.height, 1e-9) << c.attributes;
    }
}

TEST(SvgDocumentTest, SymbolViewBoxesFitTheViewportTheirUseGives) {
    auto doc = readOrFail(std::string(kSvgOpen) + R"(xmlns:xl="http://www.w3.org/1999/xlink"
        width="200" height="100">
      <symbol id="icon" viewBox="0 0 10 20"><rect width="10" height="20"/>
        <rect data-name="out" x="20" width="5" height="5"/></symbol>
      <symbol id="sized" viewBox="0 0 10 10" width="30" height="30" overflow="visible">
        <rect x="-10" width="20" height="10"/></symbol>
      <use data-name="a" xl:href="#icon" x="5" y="5" width="40" height="40"/>
      <use data-name="b" href="#sized" x="100"/>
      <use data-name="c" xlink:href="#icon" width="50%" height="50%"/>
    </svg>)");
    if (!doc) return;
    std::vector<ContentError> errors;
    auto stage = doc->instantiateRoot(doc->localFactory(errors), errors);
    ASSERT_TRUE(errors.empty()) << svgtest::joined(errors);
    // 10 x 20 fitted into 40 x 40: scale 2, centred across (x 15..35). The content outside the
    // view box (x 55..65) is clipped to the viewport (x 5..45): bounds are the content's box
    // cut by the viewport's.
    const Rect a = stage->getChildByName("a")->getBounds(stage.get());
    EXPECT_NEAR(a.x, 15, 1e-9);
    EXPECT_NEAR(a.y, 5, 1e-9);
    EXPECT_NEAR(a.right(), 45, 1e-9);
    EXPECT_NEAR(a.height, 40, 1e-9);
    // Sized by the symbol itself, and not clipped.
    const Rect b = stage->getChildByName("b")->getBounds(stage.get());
    // The symbol is 30 wide for a view box of 10, so the scale is 3. The content from -10 to 10
    // covers -30 to 30 and, moved by 100, 70 to 130. The part left of the viewport counts because
    // overflow is visible.
    EXPECT_NEAR(b.x, 70, 1e-9);
    EXPECT_NEAR(b.width, 60, 1e-9);
    // Half the page: 100 x 50.
    const Rect c = stage->getChildByName("c")->getBounds(stage.get());
    // The scale is the smaller of 100 / 10 and 50 / 20, so 2.5. The icon is 25 wide and centred at
    // (100 - 25) / 2 = 37.5, and its height is 20 * 2.5 = 50.
    EXPECT_NEAR(c.x, 37.5, 1e-9);
    EXPECT_NEAR(c.height, 50, 1e-9);
}

TEST(SvgDocumentTest, InstancesAndUsesAsWrittenWhateverTheXlinkPrefix) {
    auto doc = readOrFail(R"(<svg xmlns="http://www.w3.org/2000/svg"
        xmlns:xl="http://www.w3.org/1999/xlink"
        xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape">
      <symbol id="Dot"><circle r="1"/></symbol>
      <symbol id="Pair"><use xl:href="#Dot" data-name="left"/><g><use href="#Dot"/></g></symbol>
      <g inkscape:groupmode="layer" inkscape:label="Layer"><use xl:href="#Pair" data-name="p"/>
        <g><use xl:href="#Dot" inkscape:label="deep"/></g></g>
      <use href="#Dot"/>
    </svg>)");
    if (!doc) return;
    // Writes each entry on one line as symbol, name, source line and the direct mark, so that a
    // whole list is compared at once, order included.
    auto text = [](const std::vector<SvgInstance>& list) {
        std::string out;
        for (const auto& i : list)
            out += i.symbol + ":" + i.name + ":" + std::to_string(i.line) +
                   (i.direct ? " direct" : "") + "\n";
        return out;
    };
    // Direct means that no group lies between the instance and the stage. The layer does not count
    // as one, so `p` is direct, while `deep` sits in a plain group. An instance without a name is
    // listed with an empty one.
    EXPECT_EQ(text(doc->instances()), "Pair:p:6 direct\nDot:deep:7\nDot::8 direct\n");
    // Here the symbol takes the place of the stage: the use inside its group is not direct. An
    // unknown symbol gives an empty list.
    EXPECT_EQ(text(doc->uses("Pair")), "Dot:left:5 direct\nDot::5\n");
    EXPECT_EQ(text(doc->uses("Nothing")), "");
}

TEST(SvgDocumentTest, SwitchDrawsTheFirstChildWhoseConditionsHold) {
    auto stage = stageOf(R"svg(
      <switch data-name="s">
        <rect data-name="fr" systemLanguage="fr" width="1" height="1"/>
        <foreignObject requiredExtensions="http://ns.adobe.com/AdobeIllustrator/10.0/"/>
        <rect data-name="en" systemLanguage="de, EN-us" width="1" height="1"/>
        <rect data-name="any" width="1" height="1"/>
      </switch>)svg");
    auto* s = dynamic_cast<Container*>(stage->getChildByName("s"));
    ASSERT_NE(s, nullptr);
    // The French rectangle and the required extension do not match. "EN-us" does, whatever its
    // case and as the second entry of its list. The last rectangle has no condition and would
    // match as well, but the choice stops at the first.
    ASSERT_EQ(s->numChildren(), 1);
    EXPECT_EQ(s->childAt(0)->name, "en");
}

TEST(SvgDocumentTest, ClipPathsLimitBoundsAndChainWhenClipped) {
    auto stage = stageOf(R"svg(
      <clipPath id="half"><rect width="5" height="10"/></clipPath>
      <clipPath id="box" clipPathUnits="objectBoundingBox" clip-path="url(#half)">
        <rect x="0.5" width="0.5" height="1"/></clipPath>
      <rect data-name="r" width="10" height="10" clip-path="url(#half)"/>
      <g data-name="g" transform="translate(100 0)" clip-path="url(#box)">
        <rect x="2" width="8" height="4"/></g>
      <rect data-name="dashed" width="1" height="1" stroke="red"
            style="stroke-dasharray:2,1 3;stroke-dashoffset:1.5"/>)svg");
    // The rectangle is 10 wide and the clip covers 0 to 5, so the bounds end at 5.
    const Rect r = stage->getChildByName("r")->getBounds(stage.get());
    EXPECT_NEAR(r.width, 5, 1e-9);
    // The group's box is x 2..10: its right half (6..10), limited further by `half` (0..5)
    // in the group's coordinates, leaves nothing.
    DisplayObject* g = stage->getChildByName("g");
    // The first clip is `box`; `next` is `half`, which comes from the clip-path written on `box`
    // itself. Both have to hold for a point to show.
    ASSERT_TRUE(g->clip && g->clip->next);
    EXPECT_EQ(g->getBounds(stage.get()).width, 0);
    const ShapeItem& dashed = onlyItem(stage->getChildByName("dashed"));
    // Commas and spaces both separate dashes, and an odd count is kept as written, not doubled.
    EXPECT_EQ(dashed.dashes, (std::vector<double>{2, 1, 3}));
    EXPECT_DOUBLE_EQ(dashed.dashOffset, 1.5);
}

}  // namespace
}  // namespace wh
