#include "runtime/input/pointer_gestures.h"

#include <memory>

#include "runtime/input/input.h"

namespace wh {

void listenGestures(DisplayObject& object, PointerGestures gestures, bool handCursor) {
    object.takesPresses = true;
    object.handCursor = handCursor;
    auto shared = std::make_shared<PointerGestures>(std::move(gestures));
    DisplayObject* target = &object;
    object.onPointer = [shared, target](const PointerEvent& e) {
        const bool touch = e.source == PointerEvent::Source::Touch;
        if (e.kind == PointerEvent::Kind::Down) {
            const auto& heard = touch ? shared->touchBegin : shared->press;
            if (heard) heard(e);
        } else if (e.kind == PointerEvent::Kind::Up) {
            // The release reaches the object that took the press wherever it happens; only one
            // over the object completes a click or a tap.
            const auto& heard = touch ? shared->tap : shared->click;
            if (heard && target->hitTestPoint(e.stageX, e.stageY, true)) heard(e);
        }
    };
}

void stopGestures(DisplayObject& object) {
    object.takesPresses = false;
    object.handCursor = false;
    object.onPointer = nullptr;
}

bool handCursorAt(const Input& input, double stageX, double stageY) {
    const DisplayObject* target = input.pressTarget(stageX, stageY);
    return target && target->handCursor;
}

}  // namespace wh
