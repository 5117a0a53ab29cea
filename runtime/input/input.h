#pragma once
// Keys, touch points, the mouse and the accelerometer, delivered on the one game thread, and the
// dispatch of presses to display objects.
//
// Listeners are added with add*Listener and stay until the returned handle is destroyed (or
// reset). Adding or removing listeners from inside a listener is safe: a listener removed during
// a dispatch is not called afterwards, one added during a dispatch is first called on the next.
//
// Pointer dispatch: a press (touch begin or mouse down) goes to the top-most visible object on
// the stage that takes presses and whose visible content is under the point (shape-accurate hit
// test). Objects that do not take presses let the press fall through to whatever lies below;
// a press on a non-pressable child of a pressable object reaches the nearest pressable
// ancestor. The object that took a press captures that pointer: its moves and its release go to
// that object wherever they happen, even over another button or outside the window. Moves of a
// pointer that is not pressed (a hovering mouse) go to the object under it. The object receives
// the events through its `onPointer` callback; stage-wide listeners receive every event after it.

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/display_object.h"

namespace wh {

// Key codes the game sees. Letters and digits use their upper-case ASCII code. On a desktop the
// Escape key is the device's back key (runtime/host/sdl_keys.h).
namespace keys {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
// The device's own keys. Their default action (the system's) runs unless a key-down listener
// cancels it: back leaves the game, menu and search have none on a desktop.
constexpr int Back = 0x1000001;
constexpr int Menu = 0x1000002;
constexpr int Search = 0x1000003;

// The unit step an arrow key stands for, x to the right and y down; {0, 0} for any other key.
struct Arrow {
    int dx = 0, dy = 0;
    bool any() const { return dx != 0 || dy != 0; }
};
constexpr Arrow arrowStep(int code) {
    switch (code) {
        case Left:
            return {-1, 0};
        case Right:
            return {1, 0};
        case Up:
            return {0, -1};
        case Down:
            return {0, 1};
        default:
            return {};
    }
}
}  // namespace keys

enum class TouchPhase { Begin, Move, End };
enum class MouseKind { Down, Move, Up };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Begin;
    int id = 0;  // stays the same from a finger's begin to its end
    double stageX = 0;
    double stageY = 0;
};

struct MouseEvent {
    MouseKind kind = MouseKind::Down;
    double stageX = 0;
    double stageY = 0;
};

struct AccelerometerReading {
    double x = 0;  // in units of gravity (1.0 = 9.81 m/s²), device held in landscape
    double y = 0;
    double z = 0;
};

// Keeps a listener registered while it lives; move-only. Destroying or resetting it removes the
// listener (also while that listener's own dispatch is running). Safe to outlive the Input.
class ListenerHandle {
  public:
    ListenerHandle() = default;
    ListenerHandle(ListenerHandle&& other) noexcept;
    ListenerHandle& operator=(ListenerHandle&& other) noexcept;
    ListenerHandle(const ListenerHandle&) = delete;
    ListenerHandle& operator=(const ListenerHandle&) = delete;
    ~ListenerHandle();

    void reset();  // removes the listener now; does nothing when already removed
    bool active() const;

  private:
    friend class Input;
    explicit ListenerHandle(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}
    std::weak_ptr<bool> alive_;
};

class Input {
  public:
    // Key down: return true to cancel the key's default action (for back, menu and search).
    using KeyDownListener = std::function<bool(int keyCode)>;
    using KeyUpListener = std::function<void(int keyCode)>;
    using TouchListener = std::function<void(const TouchEvent&)>;
    using MouseListener = std::function<void(const MouseEvent&)>;
    using AccelerometerListener = std::function<void(const AccelerometerReading&)>;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    [[nodiscard]] ListenerHandle addKeyDownListener(KeyDownListener listener);
    [[nodiscard]] ListenerHandle addKeyUpListener(KeyUpListener listener);
    [[nodiscard]] ListenerHandle addTouchListener(TouchListener listener);
    [[nodiscard]] ListenerHandle addMouseListener(MouseListener listener);
    [[nodiscard]] ListenerHandle addAccelerometerListener(AccelerometerListener listener);
    bool hasAccelerometerListeners() const;

    // Per-finger touch input. Off (the default): fingers are not reported as touch events, only
    // the primary finger (the first one down) as the mouse. On: every finger is reported as
    // touch events and dispatched to objects, and the primary finger also as the mouse.
    void setTouchPointMode(bool on) { touchPointMode_ = on; }
    bool touchPointMode() const { return touchPointMode_; }

    // The display list presses are dispatched into (nullptr: none).
    void setStage(Container* stage);

    // ---- Called by the host (and by tests) with events in stage coordinates ----
    // Returns true when a listener cancelled the key's default action. OS key repeat arrives as
    // further key downs.
    bool dispatchKeyDown(int keyCode);
    void dispatchKeyUp(int keyCode);
    void dispatchTouch(TouchPhase phase, int id, double stageX, double stageY);
    void dispatchMouse(MouseKind kind, double stageX, double stageY);
    void dispatchAccelerometer(const AccelerometerReading& reading);
    // Ends every pressed pointer where it was last seen (the window lost focus, say), so no
    // object is left thinking it is still pressed.
    void releaseAll();

    // The object a press at this stage point would reach, or nullptr.
    DisplayObject* pressTarget(double stageX, double stageY) const;
    // The object that holds the capture of a pointer, or nullptr.
    DisplayObject* capturedBy(PointerEvent::Source source, int id) const;

  private:
    template <class F>
    struct Entry {
        std::shared_ptr<bool> alive;
        F call;
    };
    template <class F>
    using List = std::vector<std::shared_ptr<Entry<F>>>;

    template <class F>
    ListenerHandle add(List<F>& list, F f);
    template <class F, class... A>
    bool callAll(List<F>& list, A&&... args);

    void pointer(PointerEvent::Source source, int id, PointerEvent::Kind kind, double x, double y);
    bool onStage(const DisplayObject* object) const;
    void prune();

    int dispatchDepth_ = 0;

    struct Pressed {
        DisplayObject* target = nullptr;  // nullptr: pressed where nothing took it
        double lastX = 0;
        double lastY = 0;
    };

    Container* stage_ = nullptr;
    bool touchPointMode_ = false;
    int primaryTouch_ = -1;  // id of the finger that acts as the mouse, -1 when none
    bool mouseDown_ = false;
    double mouseX_ = 0, mouseY_ = 0;
    std::map<int, std::pair<double, double>> fingers_;  // fingers down, by id, last position
    std::map<std::pair<PointerEvent::Source, int>, Pressed> pressed_;

    List<KeyDownListener> keyDown_;
    List<KeyUpListener> keyUp_;
    List<TouchListener> touch_;
    List<MouseListener> mouse_;
    List<AccelerometerListener> accel_;
};

}  // namespace wh
