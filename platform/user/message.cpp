// USER: sending, posting and retrieving messages.
//
// GetMessage takes from the task's queue (standin/message_queue.h) the first
// message that matches its filter: posted messages, the quit message, input
// from the system queue, then WM_PAINT. When nothing there matches, it asks the
// scripted user for its next action; when the script has none, the run stops
// (ScriptExhausted) instead of waiting for ever.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/input.h"
#include "standin/window_manager.h"

using standin::Desktop;
using standin::Task;
using standin::Window;

namespace {

// The core of GetMessage and PeekMessage: takes from the task's queue and,
// when nothing there matches the filter, asks the scripted user to act (only
// `peek` actions for a call that does not wait), then looks again.
bool takeMessage(MSG& out, HWND filter, UINT first, UINT last, bool remove, bool wait) {
    Desktop& d = Desktop::current();
    Task& task = d.currentTask();
    for (;;) {
        if (task.queue.take(out, filter, first, last, remove))
            return true;
        standin::Wait why = standin::describeWait(d, wait ? standin::Wait::Kind::GetMessage
                                                          : standin::Wait::Kind::PeekMessage);
        auto action = d.user().next(why);
        if (!action) {
            if (!wait)
                return false;
            throw standin::ScriptExhausted(why.describe() +
                                           ", and the scripted user has no action left");
        }
        standin::perform(d, *action, why);
    }
}

} // namespace

namespace standin {

bool takeWaitingMessage(MSG& msg) {
    return Desktop::current().currentTask().queue.take(msg, nullptr, 0, 0, true);
}

} // namespace standin

extern "C" {

LRESULT WINAPI SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Desktop::current().windows().find(hwnd);
    if (!w)
        return 0;
    return Desktop::current().windows().send(*w, message, wParam, lParam);
}

BOOL WINAPI PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& d = Desktop::current();
    Task* task = nullptr;
    if (hwnd) {
        Window* w = d.windows().find(hwnd);
        if (!w)
            return FALSE;
        task = w->task;
    } else {
        task = &d.currentTask();
    }
    if (!task || task->ended)
        return FALSE;
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.pt = d.pointer().position;
    task->queue.post(m);
    return TRUE;
}

void WINAPI PostQuitMessage(int code) {
    Desktop::current().currentTask().queue.postQuit(code);
}

BOOL WINAPI GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    if (!msg)
        return -1;
    takeMessage(*msg, hwnd, first, last, true, true);
    return msg->message != WM_QUIT;
}

BOOL WINAPI PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    if (!msg)
        return FALSE;
    return takeMessage(*msg, hwnd, first, last, (flags & PM_REMOVE) != 0, false);
}

BOOL WINAPI WaitMessage(void) {
    MSG m;
    takeMessage(m, nullptr, 0, 0, false, true);
    return TRUE;
}

LRESULT WINAPI DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd)
        return 0;
    Desktop& d = Desktop::current();
    Window* w = d.windows().find(msg->hwnd);
    if (!w)
        return 0;
    return d.windows().send(*w, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc)
        return 0;
    return proc(hwnd, message, wParam, lParam);
}

UINT WINAPI RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name)
        return 0;
    return Desktop::current().registerMessage(name);
}

BOOL WINAPI InSendMessage(void) {
    return FALSE;
}

} // extern "C"
