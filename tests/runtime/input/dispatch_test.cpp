#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/input/input.h"

namespace wh {
namespace {

// Records who received which pointer events, as "name:down@x,y".
struct Log {
    std::vector<std::string> lines;
    void attach(DisplayObject& o) {
        o.onPointer = [this, &o](const PointerEvent& e) {
            const char* kind = e.kind == PointerEvent::Kind::Down   ? "down"
                               : e.kind == PointerEvent::Kind::Move ? "move"
                                                                    : "up";
            lines.push_back(o.name + ":" + kind +
                            (e.source == PointerEvent::Source::Touch ? "/t" + std::to_string(e.id)
                                                                     : std::string()));
        };
    }
};

template <class T>
T* add(Container& parent, std::unique_ptr<T> child, std::string name, bool presses, Log& log) {
    child->name = std::move(name);
    child->takesPresses = presses;
    T* raw = parent.addChild(std::move(child));
    log.attach(*raw);
    return raw;
}

std::unique_ptr<Shape> box(double x, double y, double w, double h) {
    return Shape::rectangle(x, y, w, h, Paint::solid(0xFF808080));
}

// A stage of stacked objects, bottom to top:
//   ground   pressable, the whole stage
//   button   pressable, 100..200 x 100..200
//   glass    not pressable, over the button's left half (100..150)
//   ghost    pressable but hidden, over the button's right half (150..200)
//   panel    pressable container at (300, 100); its only child is a non-pressable 50x50 box
//   hidden   hidden container at (300, 200) holding a pressable box `inner`
//   ring     a pressable circle-ish shape at 400..460 (its corners are outside the outline)
struct Scene {
    Container stage;
    Log log;
    Input input;
    Scene() {
        add(stage, box(0, 0, 480, 320), "ground", true, log);
        add(stage, box(100, 100, 100, 100), "button", true, log);
        add(stage, box(100, 100, 50, 100), "glass", false, log);
        add(stage, box(150, 100, 50, 100), "ghost", true, log)->visible = false;
        auto* panel = add(stage, std::make_unique<Container>(), "panel", true, log);
        panel->x = 300;
        panel->y = 100;
        add(*panel, box(0, 0, 50, 50), "panelArt", false, log);
        auto* hidden = add(stage, std::make_unique<Container>(), "hidden", false, log);
        hidden->visible = false;
        hidden->x = 300;
        hidden->y = 200;
        add(*hidden, box(0, 0, 50, 50), "inner", true, log);
        auto ring = std::make_unique<Shape>();
        ShapeItem item;
        item.fill = Paint::solid(0xFF000000);
        // A diamond inside the 400..460 x 0..60 square.
        item.path.moveTo(430, 0);
        item.path.lineTo(460, 30);
        item.path.lineTo(430, 60);
        item.path.lineTo(400, 30);
        item.path.close();
        ring->items.push_back(item);
        add(stage, std::move(ring), "ring", true, log);
        input.setStage(&stage);
    }
};

TEST(PointerDispatch, PressReachesTopMostVisiblePressableObject) {
    struct Case {
        double x, y;
        const char* receiver;
    };
    const Case cases[] = {
        {10, 10, "ground"},    // only the ground is there
        {120, 150, "button"},  // through the non-pressable glass to the button below
        {180, 150, "button"},  // the hidden ghost on top takes nothing
        {320, 120, "panel"},   // a non-pressable child presses its pressable parent
        {360, 120, "ground"},  // beside the panel's art: the container's box is not content
        {320, 220, "ground"},  // a pressable object inside a hidden parent takes nothing
        {430, 30, "ring"},     // inside the diamond
        {403, 3, "ground"},    // inside the diamond's box but outside its outline
    };
    for (const auto& c : cases) {
        Scene s;
        s.input.dispatchMouse(MouseKind::Down, c.x, c.y);
        ASSERT_EQ(s.log.lines.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(s.log.lines[0], std::string(c.receiver) + ":down") << c.x << "," << c.y;
        EXPECT_EQ(s.input.pressTarget(c.x, c.y)->name, c.receiver);
    }
}

TEST(PointerDispatch, NothingPressableUnderThePointReachesNobody) {
    Container stage;
    Log log;
    add(stage, box(0, 0, 100, 100), "art", false, log);
    Input input;
    input.setStage(&stage);
    input.dispatchMouse(MouseKind::Down, 50, 50);
    input.dispatchMouse(MouseKind::Up, 50, 50);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(input.pressTarget(50, 50), nullptr);
}

TEST(PointerCapture, MoveAndReleaseReachThePressedObjectOverAButtonAndOutside) {
    struct Case {
        const char* name;
        double endX, endY;
    };
    const Case cases[] = {
        {"over the button", 150, 150},
        {"outside the window", -500, 900},
    };
    for (const auto& c : cases) {
        Scene s;
        s.input.dispatchMouse(MouseKind::Down, 20, 20);    // on the ground
        s.input.dispatchMouse(MouseKind::Move, 150, 150);  // across the button
        s.input.dispatchMouse(MouseKind::Up, c.endX, c.endY);
        EXPECT_EQ(s.log.lines,
                  (std::vector<std::string>{"ground:down", "ground:move", "ground:up"}))
            << c.name;
        EXPECT_EQ(s.input.capturedBy(PointerEvent::Source::Mouse, 0), nullptr) << c.name;
    }
}

TEST(PointerCapture, EachFingerIsCapturedByWhatItPressed) {
    Scene s;
    s.input.setTouchPointMode(true);
    std::vector<TouchEvent> seen;
    auto handle = s.input.addTouchListener([&](const TouchEvent& e) { seen.push_back(e); });
    s.input.dispatchTouch(TouchPhase::Begin, 7, 20, 20);    // the pad finger on the ground
    s.input.dispatchTouch(TouchPhase::Begin, 9, 120, 150);  // a second finger on the button
    s.input.dispatchTouch(TouchPhase::Move, 7, 150, 150);   // pad finger over the button
    s.input.dispatchTouch(TouchPhase::End, 9, 120, 150);
    s.input.dispatchTouch(TouchPhase::End, 7, 900, 900);  // ends outside the window
    // The first finger is the primary one: it also acts as the mouse.
    EXPECT_EQ(s.log.lines, (std::vector<std::string>{
                               "ground:down/t7", "ground:down", "button:down/t9", "ground:move/t7",
                               "ground:move", "button:up/t9", "ground:up/t7", "ground:up"}));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[1].id, 9);
    EXPECT_EQ(seen[4].phase, TouchPhase::End);
    EXPECT_EQ(seen[4].stageX, 900);
}

TEST(PointerCapture, WithoutTouchPointModeOnlyThePrimaryFingerActsAsTheMouse) {
    Scene s;
    int touches = 0;
    auto handle = s.input.addTouchListener([&](const TouchEvent&) { ++touches; });
    s.input.dispatchTouch(TouchPhase::Begin, 1, 20, 20);
    s.input.dispatchTouch(TouchPhase::Begin, 2, 120, 150);  // second finger: ignored
    s.input.dispatchTouch(TouchPhase::End, 2, 120, 150);
    s.input.dispatchTouch(TouchPhase::End, 1, 20, 20);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(s.log.lines, (std::vector<std::string>{"ground:down", "ground:up"}));
}

TEST(PointerCapture, ObjectRemovedWhilePressedGetsNoMoreEvents) {
    Scene s;
    s.input.dispatchMouse(MouseKind::Down, 120, 150);
    auto removed = s.stage.removeChild(s.stage.getChildByName("button"));
    removed.reset();  // destroyed while it held the capture
    s.input.dispatchMouse(MouseKind::Move, 130, 150);
    s.input.dispatchMouse(MouseKind::Up, 130, 150);
    EXPECT_EQ(s.log.lines, (std::vector<std::string>{"button:down"}));
}

TEST(PointerCapture, HandlerMayRemoveItsOwnObject) {
    Scene s;
    DisplayObject* button = s.stage.getChildByName("button");
    std::unique_ptr<DisplayObject> taken;
    button->onPointer = [&](const PointerEvent&) { taken = s.stage.removeChild(button); };
    s.input.dispatchMouse(MouseKind::Down, 120, 150);
    taken.reset();
    s.input.dispatchMouse(MouseKind::Up, 120, 150);
    EXPECT_TRUE(s.log.lines.empty());
}

TEST(PointerCapture, ReleaseAllEndsEveryPressWhereItWasLastSeen) {
    Scene s;
    s.input.setTouchPointMode(true);
    s.input.dispatchTouch(TouchPhase::Begin, 3, 20, 20);
    s.input.dispatchTouch(TouchPhase::Move, 3, 30, 30);
    s.input.releaseAll();
    s.input.releaseAll();  // nothing left to release
    EXPECT_EQ(s.log.lines,
              (std::vector<std::string>{"ground:down/t3", "ground:down", "ground:move/t3",
                                        "ground:move", "ground:up/t3", "ground:up"}));
}

TEST(PointerDispatch, HoveringMouseMovesReachTheObjectUnderIt) {
    Scene s;
    s.input.dispatchMouse(MouseKind::Move, 120, 150);
    s.input.dispatchMouse(MouseKind::Move, 20, 20);
    EXPECT_EQ(s.log.lines, (std::vector<std::string>{"button:move", "ground:move"}));
}

}  // namespace
}  // namespace wh
