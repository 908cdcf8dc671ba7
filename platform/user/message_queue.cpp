// USER: a task's message queue, with the platform's order and filters (see
// standin/message_queue.h).
#include "standin/message_queue.h"

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/input.h"
#include "standin/window_manager.h"

namespace standin {

namespace {

// A window that gets WM_PAINT this many times in a row without validating is a
// runaway: its procedure never paints.
constexpr int maxUnvalidatedPaints = 100;

bool inRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// A key or a mouse button going down: what the user did, once per action.
bool isPress(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || isButtonPress(message);
}

std::string pressText(UINT message) {
    return isButtonPress(message) ? "a click" : "a key";
}

} // namespace

void MessageQueue::post(const MSG& message) {
    posted_.push_back(message);
}

void MessageQueue::postNext(const MSG& message) {
    posted_.push_front(message);
}

void MessageQueue::postQuit(int code) {
    quit_ = code;
}

void MessageQueue::clear() {
    posted_.clear();
    quit_.reset();
    down_.clear();
}

bool MessageQueue::matches(HWND hwnd, UINT message, HWND filter, UINT first, UINT last) const {
    if (!inRange(message, first, last))
        return false;
    if (!filter || hwnd == filter)
        return true;
    // The filter window takes its descendants' messages too.
    Window* w = desktop_.windows().find(hwnd);
    for (Window* p = w; p && p->isChild(); p = p->parent)
        if (p->parent && p->parent->handle == filter)
            return true;
    return false;
}

bool MessageQueue::take(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
    if (takePosted(out, filter, first, last, remove) || takeQuit(out, remove) ||
        takeInput(out, filter, first, last, remove)) {
        if (remove)
            paintsInARow_ = 0;
        return true;
    }
    return takePaint(out, filter, first, last, remove);
}

// Called when no posted message matches the filter: GetMessage takes WM_QUIT
// then, whatever the filter's window and range.
bool MessageQueue::takeQuit(MSG& out, bool remove) {
    if (!quit_)
        return false;
    out = MSG{};
    out.message = WM_QUIT;
    out.wParam = (WPARAM)*quit_;
    out.pt = desktop_.pointer().position;
    if (remove)
        quit_.reset();
    return true;
}

bool MessageQueue::takePosted(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (!matches(it->hwnd, it->message, filter, first, last))
            continue;
        out = *it;
        if (remove)
            posted_.erase(it);
        return true;
    }
    return false;
}

void MessageQueue::track(const InputEvent& e) {
    switch (e.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        down_.insert((UINT)e.wParam);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        down_.erase((UINT)e.wParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        down_.insert(VK_LBUTTON);
        break;
    case WM_LBUTTONUP:
        down_.erase(VK_LBUTTON);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        down_.insert(VK_RBUTTON);
        break;
    case WM_RBUTTONUP:
        down_.erase(VK_RBUTTON);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        down_.insert(VK_MBUTTON);
        break;
    case WM_MBUTTONUP:
        down_.erase(VK_MBUTTON);
        break;
    }
}

bool MessageQueue::takeInput(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
    std::deque<InputEvent>& events = desktop_.input();
    size_t i = 0;
    while (i < events.size()) {
        InputEvent event = events[i];
        RoutedInput routed = routeInput(desktop_, event);
        if (!routed.target || routed.target->task != &owner_ || routed.disabled) {
            // Not this task's to take: dropped (the other tasks have no code),
            // with its key state for the task it was routed to, or a beep; a
            // press that reaches a program with no code is journaled.
            events.erase(events.begin() + (ptrdiff_t)i);
            if (routed.target && routed.target->task)
                routed.target->task->queue.track(event);
            if (routed.disabled && isButtonPress(event.message))
                desktop_.journal().record("beep",
                                          "a click on the disabled window " +
                                              handleText(routed.target->topLevel()->handle));
            else if (routed.target && routed.target->task && routed.target->task->simulated &&
                     isPress(event.message))
                desktop_.journal().record("input", pressText(event.message) + " for window " +
                                                       handleText(routed.target->handle) + " of " +
                                                       routed.target->task->moduleFile +
                                                       ", a program with no code: not delivered");
            continue;
        }
        if (!matches(routed.message.hwnd, routed.message.message, filter, first, last)) {
            ++i; // it stays for a later call, in its place
            continue;
        }
        if (!remove) {
            out = routed.message;
            return true;
        }
        events.erase(events.begin() + (ptrdiff_t)i);
        track(event);
        if (!acceptInput(desktop_, routed))
            continue; // the window went while taking it: the event goes with it
        out = routed.message;
        return true;
    }
    return false;
}

bool MessageQueue::takePaint(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
    if (!inRange(WM_PAINT, first, last))
        return false;
    std::vector<Window*> pending = desktop_.windows().topLevel();
    for (size_t i = 0; i < pending.size(); ++i) {
        Window* w = pending[i];
        if (!w->visible())
            continue;
        if (w->task == &owner_ && w->updatePending && matches(w->handle, WM_PAINT, filter, 0, 0)) {
            if (remove) {
                paintsInARow_ = lastPainted_ == w->handle ? paintsInARow_ + 1 : 1;
                lastPainted_ = w->handle;
                if (paintsInARow_ > maxUnvalidatedPaints)
                    fail("window " + handleText(w->handle) +
                         " is sent WM_PAINT without end: its procedure never validates");
            }
            out = MSG{};
            out.hwnd = w->handle;
            out.message = WM_PAINT;
            out.pt = desktop_.pointer().position;
            return true;
        }
        pending.insert(pending.end(), w->children.begin(), w->children.end());
    }
    return false;
}

} // namespace standin
