// USER: sending, posting and retrieving messages.
//
// GetMessage serves, in this order: posted messages, the quit message, input
// from the system queue, then WM_PAINT for a window that needs painting. When
// nothing is there it asks the scripted user for its next action; when the
// script has none, the run stops (ScriptExhausted) instead of waiting for ever.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/input.h"
#include "standin/window_manager.h"

using standin::Desktop;
using standin::Task;
using standin::Window;

namespace {

// A window that gets WM_PAINT this many times in a row without validating is a
// runaway: its procedure never paints.
constexpr int maxUnvalidatedPaints = 100;

bool matches(const MSG& m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter) {
        Window* w = Desktop::current().windows().find(m.hwnd);
        bool child = false;
        for (Window* p = w; p && p->isChild(); p = p->parent)
            if (p->parent && p->parent->handle == filter)
                child = true;
        if (!child)
            return false;
    }
    if (first == 0 && last == 0)
        return true;
    return m.message >= first && m.message <= last;
}

void stamp(MSG& m) {
    Desktop& d = Desktop::current();
    m.pt = d.pointer().position;
    m.time = 0;
}

// Finds a window of the task that needs painting.
Window* windowToPaint(Desktop& d, const Task& task, HWND filter) {
    std::vector<Window*> pending;
    for (Window* top : d.windows().topLevel())
        pending.push_back(top);
    for (size_t i = 0; i < pending.size(); ++i) {
        Window* w = pending[i];
        if (!w->visible())
            continue;
        if (w->task == &task && w->updatePending && (!filter || w->handle == filter))
            return w;
        pending.insert(pending.end(), w->children.begin(), w->children.end());
    }
    return nullptr;
}

// The core of GetMessage and PeekMessage. With ask false, it only takes what
// already waits and never asks the scripted user.
bool takeMessage(MSG& out, HWND filter, UINT first, UINT last, bool remove, bool wait,
                 bool ask = true) {
    Desktop& d = Desktop::current();
    Task& task = d.currentTask();
    HWND& lastPainted = task.lastPainted;
    int& paintsInARow = task.paintsInARow;
    for (;;) {
        for (auto it = task.posted.begin(); it != task.posted.end(); ++it) {
            if (matches(*it, filter, first, last)) {
                out = *it;
                if (remove)
                    task.posted.erase(it);
                paintsInARow = 0;
                return true;
            }
        }
        if (task.quitPending) {
            out = MSG{};
            out.message = WM_QUIT;
            out.wParam = (WPARAM)task.quitCode;
            stamp(out);
            if (remove)
                task.quitPending = false;
            return true;
        }
        if (takeInput(d, out, remove)) {
            if (matches(out, filter, first, last)) {
                paintsInARow = 0;
                return true;
            }
            continue; // input for a window outside the filter is not held back
        }
        if (Window* w = windowToPaint(d, task, filter)) {
            if (first == 0 && last == 0 ? true : (WM_PAINT >= first && WM_PAINT <= last)) {
                paintsInARow = (lastPainted == w->handle) ? paintsInARow + 1 : 1;
                lastPainted = w->handle;
                if (paintsInARow > maxUnvalidatedPaints)
                    standin::fail("window " + standin::handleText(w->handle) +
                                  " is sent WM_PAINT without end: its procedure never validates");
                out = MSG{};
                out.hwnd = w->handle;
                out.message = WM_PAINT;
                stamp(out);
                return true;
            }
        }
        if (!ask)
            return false;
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
    return takeMessage(msg, nullptr, 0, 0, true, false, false);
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
    stamp(m);
    task->posted.push_back(m);
    return TRUE;
}

void WINAPI PostQuitMessage(int code) {
    Task& task = Desktop::current().currentTask();
    task.quitPending = true;
    task.quitCode = code;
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
