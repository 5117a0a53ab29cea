/*
 * Registers key, accelerometer and mouse listeners on an Input that has no stage, dispatches to
 * them by hand and compares what they heard. Every add call returns a ListenerHandle that keeps
 * the listener registered: resetting, overwriting or destroying the handle removes the listener,
 * while moving it passes the registration on. A test therefore has to hold the handle in a
 * variable for as long as it expects calls. Key-down listeners also return whether they cancel the
 * default action, and the dispatch combines those answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/input/input.h"

namespace wh {
namespace {

TEST(KeyListeners, DownReportsWhetherAnyListenerCancelledTheDefault) {
    Input input;
    std::vector<int> seen;
    auto a = input.addKeyDownListener([&](int code) {
        seen.push_back(code);
        return code == keys::Back;  // swallows back only
    });
    auto b = input.addKeyDownListener([&](int code) {
        // The negated code tells this listener's entries from the first one's, so seen shows both
        // who was called and in what order.
        seen.push_back(-code);
        return false;
    });
    EXPECT_TRUE(input.dispatchKeyDown(keys::Back));
    EXPECT_FALSE(input.dispatchKeyDown(keys::Menu));
    // Every listener hears the key, also after one cancelled it.
    EXPECT_EQ(seen, (std::vector<int>{keys::Back, -keys::Back, keys::Menu, -keys::Menu}));
    // Only the listener that returns false is left, so the same key is no longer cancelled.
    a.reset();
    EXPECT_FALSE(input.dispatchKeyDown(keys::Back));
}

TEST(KeyListeners, HandleRemovesTheListenerWhenDestroyed) {
    Input input;
    int ups = 0;
    {
        auto h = input.addKeyUpListener([&](int) { ++ups; });
        input.dispatchKeyUp(keys::Left);
        EXPECT_TRUE(h.active());
    }
    input.dispatchKeyUp(keys::Left);
    EXPECT_EQ(ups, 1);
}

TEST(KeyListeners, MovedHandleKeepsTheListener) {
    Input input;
    int downs = 0;
    ListenerHandle kept;
    {
        auto h = input.addKeyDownListener([&](int) { return ++downs, false; });
        kept = std::move(h);
    }
    input.dispatchKeyDown(keys::Space);
    EXPECT_EQ(downs, 1);
    kept = ListenerHandle{};  // assigning over it removes the listener
    input.dispatchKeyDown(keys::Space);
    EXPECT_EQ(downs, 1);
}

TEST(KeyListeners, RemovingAndAddingDuringADispatchIsSafe) {
    Input input;
    std::vector<std::string> calls;
    ListenerHandle first, second, late;
    first = input.addKeyDownListener([&](int) {
        calls.push_back("first");
        // The dispatch is already under way here, so it has to check that a listener is still
        // registered just before calling it. This callback also goes on using its captures after
        // removing itself, so its callable must stay alive until it returns.
        second.reset();  // removes a listener not yet called in this dispatch
        first.reset();   // and itself
        late = input.addKeyDownListener([&](int) { return calls.push_back("late"), false; });
        return false;
    });
    second = input.addKeyDownListener([&](int) { return calls.push_back("second"), false; });
    input.dispatchKeyDown(keys::Up);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // The listener added during the first dispatch is heard only from this one on.
    input.dispatchKeyDown(keys::Up);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(KeyListeners, HandleMayOutliveTheInput) {
    ListenerHandle h;
    {
        Input input;
        h = input.addKeyUpListener([](int) {});
    }
    // The handle notices that its Input is gone, and the reset after it must do nothing rather
    // than reach into the destroyed object.
    EXPECT_FALSE(h.active());
    h.reset();
}

TEST(AccelerometerListeners, ReadingsReachListenersWhileTheyAreRegistered) {
    Input input;
    EXPECT_FALSE(input.hasAccelerometerListeners());
    std::vector<double> ys;
    auto h =
        input.addAccelerometerListener([&](const AccelerometerReading& r) { ys.push_back(r.y); });
    EXPECT_TRUE(input.hasAccelerometerListeners());
    input.dispatchAccelerometer({0.1, 0.5, 0.8});
    h.reset();
    EXPECT_FALSE(input.hasAccelerometerListeners());
    // Sent after the removal, so its y of 0.7 must not show up beside the 0.5 heard earlier.
    input.dispatchAccelerometer({0.1, 0.7, 0.8});
    EXPECT_EQ(ys, (std::vector<double>{0.5}));
}

TEST(MouseListeners, StageListenersHearEveryMouseEvent) {
    Input input;  // no stage at all: stage listeners still hear the mouse
    std::vector<MouseKind> kinds;
    auto h = input.addMouseListener([&](const MouseEvent& e) { kinds.push_back(e.kind); });
    input.dispatchMouse(MouseKind::Down, 1, 2);
    input.dispatchMouse(MouseKind::Move, 3, 4);
    input.dispatchMouse(MouseKind::Up, 5, 6);
    EXPECT_EQ(kinds, (std::vector<MouseKind>{MouseKind::Down, MouseKind::Move, MouseKind::Up}));
}

}  // namespace
}  // namespace wh
