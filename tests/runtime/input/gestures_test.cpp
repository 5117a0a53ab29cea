// Presses, clicks, touch begins and taps that plain buttons and placed objects report, and the
// hand cursor over them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/input/input.h"
#include "runtime/input/pointer_gestures.h"

namespace wh {
namespace {

// A stage with a pressable floor and, on it, a 100 x 100 button at (100, 100) whose gestures
// are written to `heard`.
struct Board {
    // Declared before input, so it is destroyed after it; input works on this stage through the
    // pointer given to setStage.
    Container stage;
    Input input;
    // Borrowed pointers: the stage owns both shapes, so button dangles once removeChild has
    // destroyed it.
    Shape* floor = nullptr;
    Shape* button = nullptr;
    std::vector<std::string> heard;

    Board() {
        input.setStage(&stage);
        floor = stage.addChild(Shape::rectangle(0, 0, 480, 320, Paint::solid(0xFF336633)));
        floor->takesPresses = true;
        // Notes only the press, without a position, so a release that goes to the floor leaves
        // nothing in heard.
        floor->onPointer = [this](const PointerEvent& e) {
            if (e.kind == PointerEvent::Kind::Down) heard.push_back("floor");
        };
        button = stage.addChild(Shape::rectangle(100, 100, 100, 100, Paint::solid(0xFF808080)));
        listen(true);
    }
    void listen(bool hand) {
        // Builds a handler that writes its label and the pointer's stage x cut to a whole number.
        // A press at 150 released at 160 gives press@150 and click@160, which shows that a click
        // carries the position of the release.
        auto note = [this](const char* what) {
            return [this, what](const PointerEvent& e) {
                heard.push_back(std::string(what) + "@" + std::to_string(int(e.stageX)));
            };
        };
        // The four handlers are matched to the fields of PointerGestures by position, so the order
        // press, click, touch, tap has to follow that type.
        listenGestures(*button, {note("press"), note("click"), note("touch"), note("tap")}, hand);
    }
};

TEST(Gestures, EachReportNeedsItsPointerToBeginOnTheObjectAndAClickOrTapToEndOverIt) {
    struct Case {
        const char* what;
        bool touchPoints;
        // A plain function pointer: the lambdas in the table capture nothing and get the board's
        // input as an argument.
        void (*run)(Input&);
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"a mouse press released over the button",
         false,
         [](Input& in) {
             in.dispatchMouse(MouseKind::Down, 150, 150);
             in.dispatchMouse(MouseKind::Up, 160, 150);
         },
         {"press@150", "click@160"}},
        {"a mouse press dragged off before its release",
         false,
         [](Input& in) {
             // The press captures the button, so the move and the release still go to it. The
             // release at 300 lies outside its span of 100 to 200, so no click follows.
             in.dispatchMouse(MouseKind::Down, 150, 150);
             in.dispatchMouse(MouseKind::Move, 300, 150);
             in.dispatchMouse(MouseKind::Up, 300, 150);
         },
         {"press@150"}},
        {"a press beside the button released over it",
         false,
         [](Input& in) {
             // The floor took the press and keeps the pointer, so the release over the button is
             // no click for it.
             in.dispatchMouse(MouseKind::Down, 50, 50);
             in.dispatchMouse(MouseKind::Up, 150, 150);
         },
         {"floor"}},
        {"a finger with touch points on: touch, press, then tap and click",
         true,
         [](Input& in) {
             // With touch points on, the first finger is reported as a touch and then again as the
             // mouse, so touch comes before press and tap before click.
             in.dispatchTouch(TouchPhase::Begin, 4, 120, 120);
             in.dispatchTouch(TouchPhase::End, 4, 130, 120);
         },
         {"touch@120", "press@120", "tap@130", "click@130"}},
        {"a finger lifted beside the button",
         true,
         [](Input& in) {
             in.dispatchTouch(TouchPhase::Begin, 4, 120, 120);
             in.dispatchTouch(TouchPhase::End, 4, 20, 20);
         },
         {"touch@120", "press@120"}},
        {"a finger with touch points off acts as the mouse only",
         false,
         [](Input& in) {
             in.dispatchTouch(TouchPhase::Begin, 4, 120, 120);
             in.dispatchTouch(TouchPhase::End, 4, 120, 120);
         },
         {"press@120", "click@120"}},
    };
    // A new board for each case keeps notes, captures and touch mode from leaking into the next.
    for (const Case& c : cases) {
        Board board;
        board.input.setTouchPointMode(c.touchPoints);
        c.run(board.input);
        EXPECT_EQ(board.heard, c.heard) << c.what;
    }
}

TEST(Gestures, StoppedObjectsLetPressesThroughAndShowNoHand) {
    Board board;
    EXPECT_TRUE(handCursorAt(board.input, 150, 150));
    EXPECT_FALSE(handCursorAt(board.input, 50, 50));  // the floor takes presses, without a hand
    // After this the button no longer takes presses, so the press at 150 falls through to the
    // floor beneath it.
    stopGestures(*board.button);
    EXPECT_FALSE(handCursorAt(board.input, 150, 150));
    board.input.dispatchMouse(MouseKind::Down, 150, 150);
    board.input.dispatchMouse(MouseKind::Up, 150, 150);
    EXPECT_EQ(board.heard, std::vector<std::string>{"floor"});
    board.listen(false);  // listening again, without the hand
    EXPECT_FALSE(handCursorAt(board.input, 150, 150));
    // Hidden first and then given the hand again, so only its visibility can explain the missing
    // cursor.
    board.button->visible = false;  // a hidden button is not under the pointer
    board.listen(true);
    EXPECT_FALSE(handCursorAt(board.input, 150, 150));
}

TEST(Gestures, AHandlerMayRemoveItsOwnObject) {
    Board board;
    Shape* button = board.button;
    PointerGestures gestures;
    gestures.click = [&](const PointerEvent&) {
        // Noted before the removal, so nothing in this lambda runs after the button is gone.
        board.heard.push_back("gone");
        board.stage.removeChild(button);  // destroys it
    };
    // Replaces the handlers the board installed: the press leaves no note, and only the click is
    // heard.
    listenGestures(*button, gestures);
    board.input.dispatchMouse(MouseKind::Down, 150, 150);
    board.input.dispatchMouse(MouseKind::Up, 150, 150);
    EXPECT_EQ(board.heard, std::vector<std::string>{"gone"});
    EXPECT_EQ(board.stage.numChildren(), 1);
}

}  // namespace
}  // namespace wh
