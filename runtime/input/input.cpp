/*
 * Routes host events to listeners and display objects. dispatchTouch() tracks the fingers and
 * passes the primary one on to dispatchMouse(); both use pointer() to pick the object, by capture
 * or by a search of the stage, and call it before the listeners. Removing a listener just clears a
 * flag shared by its handle and its list entry; prune() erases the entry once no dispatch is
 * running. Callbacks may call back in, so pointer state is updated before they run.
 */
#include "runtime/input/input.h"

#include <algorithm>

namespace wh {

ListenerHandle::ListenerHandle(ListenerHandle&& other) noexcept : alive_(std::move(other.alive_)) {
    other.alive_.reset();
}

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
    if (this != &other) {
        reset();
        alive_ = std::move(other.alive_);
        other.alive_.reset();
    }
    return *this;
}

ListenerHandle::~ListenerHandle() {
    reset();
}

void ListenerHandle::reset() {
    // Just marks the entry dead, as a dispatch may be walking the list. The entry owns the flag,
    // so once the entry is gone lock() gives null and nothing is written.
    if (auto alive = alive_.lock()) *alive = false;
    alive_.reset();
}

bool ListenerHandle::active() const {
    auto alive = alive_.lock();
    return alive && *alive;
}

Input::Input() = default;
Input::~Input() = default;

template <class F>
ListenerHandle Input::add(List<F>& list, F f) {
    prune();
    auto entry = std::make_shared<Entry<F>>();
    entry->alive = std::make_shared<bool>(true);
    entry->call = std::move(f);
    ListenerHandle handle{entry->alive};
    list.push_back(std::move(entry));
    return handle;
}

// Calls the listeners registered when the dispatch began, skipping any removed meanwhile.
// Returns whether any returned true (for listeners returning bool).
template <class F, class... A>
bool Input::callAll(List<F>& list, A&&... args) {
    bool any = false;
    ++dispatchDepth_;
    // A listener may add others and make the vector reallocate, so the loop goes by index instead
    // of holding iterators.
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        std::shared_ptr<Entry<F>> entry = list[i];  // keeps it alive through its own removal
        if (!*entry->alive || !entry->call) continue;
        if constexpr (std::is_same_v<decltype(entry->call(args...)), bool>) {
            // A true result is only recorded; the remaining listeners still hear the key.
            if (entry->call(args...)) any = true;
        } else {
            entry->call(args...);
        }
    }
    --dispatchDepth_;
    prune();
    return any;
}

void Input::prune() {
    // Erasing now would shift entries under the index of a running callAll(). The depth covers all
    // the lists, so a key listener that triggers a touch dispatch leaves the cleaning to the outer
    // call.
    if (dispatchDepth_ > 0) return;
    auto dead = [](const auto& e) { return !*e->alive; };
    std::erase_if(keyDown_, dead);
    std::erase_if(keyUp_, dead);
    std::erase_if(touch_, dead);
    std::erase_if(mouse_, dead);
    std::erase_if(accel_, dead);
}

ListenerHandle Input::addKeyDownListener(KeyDownListener listener) {
    return add(keyDown_, std::move(listener));
}
ListenerHandle Input::addKeyUpListener(KeyUpListener listener) {
    return add(keyUp_, std::move(listener));
}
ListenerHandle Input::addTouchListener(TouchListener listener) {
    return add(touch_, std::move(listener));
}
ListenerHandle Input::addMouseListener(MouseListener listener) {
    return add(mouse_, std::move(listener));
}
ListenerHandle Input::addAccelerometerListener(AccelerometerListener listener) {
    return add(accel_, std::move(listener));
}

bool Input::hasAccelerometerListeners() const {
    // Removed entries can linger until the next prune(), so the flag counts and not the list's
    // size.
    return std::any_of(accel_.begin(), accel_.end(), [](const auto& e) { return *e->alive; });
}

void Input::setStage(Container* stage) {
    stage_ = stage;
    // Captures refer to objects of the former stage; without them, later moves are searched afresh
    // on the new one.
    pressed_.clear();
}

bool Input::dispatchKeyDown(int keyCode) {
    return callAll(keyDown_, keyCode);
}

void Input::dispatchKeyUp(int keyCode) {
    callAll(keyUp_, keyCode);
}

void Input::dispatchAccelerometer(const AccelerometerReading& reading) {
    callAll(accel_, reading);
}

void Input::dispatchTouch(TouchPhase phase, int id, double stageX, double stageY) {
    if (phase == TouchPhase::Begin) {
        if (fingers_.count(id)) phase = TouchPhase::Move;  // a repeated begin: keep the finger
        fingers_[id] = {stageX, stageY};
        // Fingers 3 and 5 go down, then 3 lifts: 5 does not take over as the mouse, but the next
        // new finger does.
        if (primaryTouch_ < 0) primaryTouch_ = id;
    } else {
        auto it = fingers_.find(id);
        if (it == fingers_.end()) return;  // never began (or already ended)
        if (phase == TouchPhase::End)
            fingers_.erase(it);
        else
            it->second = {stageX, stageY};
    }
    const bool primary = id == primaryTouch_;
    if (phase == TouchPhase::End && primary) primaryTouch_ = -1;

    const auto kind = phase == TouchPhase::Begin  ? PointerEvent::Kind::Down
                      : phase == TouchPhase::Move ? PointerEvent::Kind::Move
                                                  : PointerEvent::Kind::Up;
    if (touchPointMode_) {
        pointer(PointerEvent::Source::Touch, id, kind, stageX, stageY);
        callAll(touch_, TouchEvent{phase, id, stageX, stageY});
    }
    // With touch point mode on, the primary finger reaches objects twice, first with source Touch
    // and then with source Mouse, each under a capture of its own.
    if (primary) {
        dispatchMouse(phase == TouchPhase::Begin  ? MouseKind::Down
                      : phase == TouchPhase::Move ? MouseKind::Move
                                                  : MouseKind::Up,
                      stageX, stageY);
    }
}

void Input::dispatchMouse(MouseKind kind, double stageX, double stageY) {
    mouseX_ = stageX;
    mouseY_ = stageY;
    if (kind == MouseKind::Down) mouseDown_ = true;
    if (kind == MouseKind::Up) mouseDown_ = false;
    const auto pk = kind == MouseKind::Down   ? PointerEvent::Kind::Down
                    : kind == MouseKind::Move ? PointerEvent::Kind::Move
                                              : PointerEvent::Kind::Up;
    pointer(PointerEvent::Source::Mouse, 0, pk, stageX, stageY);
    callAll(mouse_, MouseEvent{kind, stageX, stageY});
}

void Input::releaseAll() {
    // A copy, since each End erases from the map being walked.
    std::vector<std::pair<int, std::pair<double, double>>> fingers(fingers_.begin(),
                                                                   fingers_.end());
    for (const auto& [id, pos] : fingers) dispatchTouch(TouchPhase::End, id, pos.first, pos.second);
    if (mouseDown_) dispatchMouse(MouseKind::Up, mouseX_, mouseY_);
}

void Input::pointer(PointerEvent::Source source, int id, PointerEvent::Kind kind, double x,
                    double y) {
    const auto key = std::make_pair(source, id);
    DisplayObject* target = nullptr;
    auto it = pressed_.find(key);
    if (kind == PointerEvent::Kind::Down) {
        target = pressTarget(x, y);
        // A press that hits nothing is stored too, with a null target: dragging on from empty
        // space then stays with nothing instead of reaching the buttons it passes.
        pressed_[key] = Pressed{target, x, y};
    } else if (it != pressed_.end()) {
        target = it->second.target;
        // The object may have left the display list (or been destroyed) since it took the press.
        if (target && !onStage(target)) target = nullptr;
        if (kind == PointerEvent::Kind::Up) {
            pressed_.erase(it);
        } else {
            // A target that left the stage is stored as null, so it does not get the pointer back
            // if it returns before the release.
            it->second = Pressed{target, x, y};
        }
    } else {
        target = pressTarget(x, y);  // a hovering mouse, or a release whose press we never saw
    }
    if (!target || !target->onPointer) return;
    PointerEvent event;
    event.kind = kind;
    event.source = source;
    event.id = id;
    event.stageX = x;
    event.stageY = y;
    auto handler = target->onPointer;  // the handler may remove or destroy its own object
    handler(event);
}

DisplayObject* Input::capturedBy(PointerEvent::Source source, int id) const {
    auto it = pressed_.find({source, id});
    if (it == pressed_.end() || !onStage(it->second.target)) return nullptr;
    return it->second.target;
}

namespace {

// The nearest pressable object (`pressable`, or one found deeper) over the top-most visible
// content under the point, searching top-down and falling through content that no pressable
// object owns.
DisplayObject* findTarget(DisplayObject& object, DisplayObject* pressable, double x, double y) {
    if (!object.visible) return nullptr;
    if (object.takesPresses) pressable = &object;
    if (auto* container = dynamic_cast<Container*>(&object)) {
        const auto& children = container->children();
        for (size_t i = children.size(); i-- > 0;) {
            if (!children[i]) continue;
            if (auto* hit = findTarget(*children[i], pressable, x, y)) return hit;
        }
        return nullptr;
    }
    // Containers are not hit themselves; a leaf decides. A label inside a pressable button is hit
    // and returns the button, while a leaf that neither is pressable nor has a pressable ancestor
    // returns null, and the search goes on below it.
    if (pressable && object.hitTestPoint(x, y, true)) return pressable;
    return nullptr;
}

bool contains(const DisplayObject& root, const DisplayObject* object) {
    if (&root == object) return true;
    if (auto* container = dynamic_cast<const Container*>(&root)) {
        for (const auto& child : container->children())
            if (child && contains(*child, object)) return true;
    }
    return false;
}

}  // namespace

DisplayObject* Input::pressTarget(double stageX, double stageY) const {
    if (!stage_) return nullptr;
    return findTarget(*stage_, nullptr, stageX, stageY);
}

// The search compares addresses from the stage down and never reads through `object`, which may
// point to something destroyed since.
bool Input::onStage(const DisplayObject* object) const {
    return object && stage_ && contains(*stage_, object);
}

}  // namespace wh
