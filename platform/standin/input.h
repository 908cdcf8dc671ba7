// input.h - the scripted user's actions turned into input, and the routing of
// input to windows (platform/user/input.cpp).
#pragma once

#include "standin/script.h"

#include <windows.h>

namespace standin {

class Desktop;
struct InputEvent;
struct Window;

// Performs an action of the scripted user during a wait for input: queues its
// key and mouse events in the system input queue (a click on a control's text
// first moves the pointer there). Fails for an action that does not fit the
// wait (a file pick while no file-open dialog is open).
void perform(Desktop& desktop, const Action& action, const Wait& wait);

// An input event as it reaches a window when a task takes it: keys go to the
// focus (or, when nothing has the focus, to the active window as system keys),
// mouse input to the capture or to the window under the pointer. Routing
// happens when the event is taken, so a key follows the focus that the keys
// before it moved.
struct RoutedInput {
    Window* target = nullptr; // null: no window takes the event
    bool disabled = false;    // mouse input for a window that a modal dialog disabled
    MSG message{};            // the message the target gets
};
RoutedInput routeInput(Desktop& desktop, const InputEvent& event);

// What taking a routed event does before the program gets its message: a press
// on an inactive window activates it, and mouse input first sends WM_SETCURSOR.
// False when the target was destroyed meanwhile.
bool acceptInput(Desktop& desktop, const RoutedInput& routed);

// A press or double click of a mouse button.
bool isButtonPress(UINT message);

// Takes (removes) the next message that already waits for the current task:
// posted, quit, input or paint, as GetMessage would, but without asking the
// scripted user; false when there is none. Modal loops use it to find out
// when they are about to wait.
bool takeWaitingMessage(MSG& msg);

// Describes the current wait, for the scripted user and for errors.
Wait describeWait(Desktop& desktop, Wait::Kind kind);

} // namespace standin
