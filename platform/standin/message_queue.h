// message_queue.h - a task's message queue (platform/user/message_queue.cpp).
//
// Each task has one. It owns the messages posted to the task and its windows,
// the quit message, the state of the keys and buttons as the task has taken
// them, and the guard against a window that never validates; its share of the
// system input is the desktop's input events that route to the task's windows
// when the task looks for them.
//
// take() retrieves as GetMessage and PeekMessage do on the platform, and never
// consumes what it does not return:
//   1. the first posted message that matches the filter;
//   2. the quit message, whatever the filter's window and range;
//   3. the first input event, in the order of the system queue, that routes to
//      a window of the task and matches the filter;
//   4. WM_PAINT for a window of the task that needs painting, when the filter
//      holds WM_PAINT.
// A filter window matches itself and its descendants; a range of 0 to 0 holds
// every message. Input for another task's window is dropped (the other tasks
// are simulated and have no code to take it; only their key state follows
// it), and a click on a window that a modal dialog has disabled only beeps:
// neither reaches this task, so both leave the system queue when the task
// looks at them.
#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <set>

namespace standin {

class Desktop;
class Task;
struct InputEvent;

class MessageQueue {
public:
    MessageQueue(Desktop& desktop, Task& owner) : desktop_(desktop), owner_(owner) {}
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Appends a posted message.
    void post(const MSG& message);
    // Puts a message before everything posted: the character message that
    // TranslateMessage makes comes next.
    void postNext(const MSG& message);
    void postQuit(int code);

    // Retrieves the next message that matches the filter, as described above;
    // false when none waits. Without remove, the message stays where it is.
    bool take(MSG& out, HWND filter, UINT first, UINT last, bool remove);

    // The key and button state as of the input that the task has taken.
    bool isDown(UINT vk) const { return down_.count(vk) != 0; }
    // Notes an input event that the task took, or that was delivered to it.
    void track(const InputEvent& event);

    // Empties the queue when the task ends.
    void clear();

private:
    bool takePosted(MSG& out, HWND filter, UINT first, UINT last, bool remove);
    bool takeQuit(MSG& out, bool remove);
    bool takeInput(MSG& out, HWND filter, UINT first, UINT last, bool remove);
    bool takePaint(MSG& out, HWND filter, UINT first, UINT last, bool remove);
    bool matches(HWND hwnd, UINT message, HWND filter, UINT first, UINT last) const;

    Desktop& desktop_;
    Task& owner_;
    std::deque<MSG> posted_;
    std::optional<int> quit_;
    std::set<UINT> down_;
    HWND lastPainted_ = nullptr; // guards against a window that never validates
    int paintsInARow_ = 0;
};

} // namespace standin
