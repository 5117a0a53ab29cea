#pragma once
// What a plain button or a placed object reports of the pointer events it receives (see
// input.h for how presses reach objects): a mouse press on it, a click (the mouse pressed on it
// and released over it), a touch beginning on it and a tap (a touch that began on it ending
// over it). On a phone the first finger also acts as the mouse, so one touch can bring both a
// tap and a click; each report is heard on its own.

#include <functional>

#include "runtime/display/display_object.h"

namespace wh {

class Input;

struct PointerGestures {
    std::function<void(const PointerEvent&)> press;
    std::function<void(const PointerEvent&)> click;
    std::function<void(const PointerEvent&)> touchBegin;
    std::function<void(const PointerEvent&)> tap;
};

// Makes `object` take presses, with the hand cursor over it when asked, and turns its pointer
// events into the gestures given (the others are not listened for). Replaces any pointer
// listener it had. A handler may hide, remove or destroy the object.
void listenGestures(DisplayObject& object, PointerGestures gestures, bool handCursor = true);

// Stops listening: the object no longer takes presses, shows no hand cursor and has no pointer
// listener.
void stopGestures(DisplayObject& object);

// Whether the mouse over this stage point shows the hand cursor: the object a press there would
// reach asks for it.
bool handCursorAt(const Input& input, double stageX, double stageY);

}  // namespace wh
