// input.h - the scripted user's actions turned into input, and the routing of
// input to windows (platform/user/input.cpp).
#pragma once

#include "standin/script.h"

#include <windows.h>

namespace standin {

class Desktop;

// Performs an action of the scripted user during a wait for input: queues its
// key and mouse events in the system input queue (a click on a control's text
// first moves the pointer there). Fails for an action that does not fit the
// wait (a file pick while no file-open dialog is open).
void perform(Desktop& desktop, const Action& action, const Wait& wait);

// Takes the next input event for the current task and turns it into a window
// message. Events for other tasks' windows are delivered there (and ignored,
// those tasks having no code). Returns false when no event is left.
bool takeInput(Desktop& desktop, MSG& msg, bool remove);

// Takes (removes) the next message that already waits for the current task:
// posted, quit, input or paint, as GetMessage would, but without asking the
// scripted user; false when there is none. Modal loops use it to find out
// when they are about to wait.
bool takeWaitingMessage(MSG& msg);

// Describes the current wait, for the scripted user and for errors.
Wait describeWait(Desktop& desktop, Wait::Kind kind);

} // namespace standin
