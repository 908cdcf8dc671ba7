// message_log.h - one recorder of the messages that window procedures get, for
// tests that compare them with a table, as Wine's own message tests do: each
// row is the message, whether it was sent or posted (taken from the queue and
// dispatched), and, where it matters, its wParam and the window that got it.
// Builds for both platforms, like the conformance tests that use it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace conformance {

enum How { sent, posted, note };

// A row of a table, or a recorded message. A row without wParam or window
// matches a message whatever its wParam or window; a note is a step of the
// test written into the log between the messages.
struct Msg {
    Msg(UINT message, How how) : message(message), how(how) {}
    Msg(UINT message, How how, WPARAM wParam) : message(message), how(how), wParam(wParam) {
        withWParam = true;
    }
    Msg(UINT message, How how, std::string window)
        : message(message), how(how), window(std::move(window)) {}
    Msg(UINT message, How how, WPARAM wParam, std::string window)
        : message(message), how(how), wParam(wParam), window(std::move(window)) {
        withWParam = true;
    }
    explicit Msg(const char* text) : how(note), window(text) {}

    UINT message = 0;
    How how = sent;
    WPARAM wParam = 0;
    bool withWParam = false;
    std::string window; // the window's name in the log; the text of a note
};

inline bool operator==(const Msg& a, const Msg& b) {
    if (a.how != b.how || a.message != b.message)
        return false;
    if (a.how == note)
        return a.window == b.window;
    if (a.withWParam && b.withWParam && a.wParam != b.wParam)
        return false;
    return a.window.empty() || b.window.empty() || a.window == b.window;
}

inline std::string messageName(UINT message) {
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
        {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_PAINT, "WM_PAINT"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_COMMAND, "WM_COMMAND"},
    };
    auto it = names.find(message);
    if (it != names.end())
        return it->second;
    if (message >= WM_USER && message < WM_USER + 0x100)
        return "WM_USER+" + std::to_string(message - WM_USER);
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", message);
    return text;
}

inline void PrintTo(const Msg& m, std::ostream* out) {
    if (m.how == note) {
        *out << "(" << m.window << ")";
        return;
    }
    *out << messageName(m.message) << (m.how == posted ? " posted" : " sent");
    if (m.withWParam)
        *out << " " << m.wParam;
    if (!m.window.empty())
        *out << " to " << m.window;
}

class MessageLog {
public:
    // Records only these messages, and everything when the list is empty.
    explicit MessageLog(std::set<UINT> watched = {}) : watched_(std::move(watched)) {}

    // Gives a window a name for the log's rows.
    void name(HWND window, const char* name) { names_[window] = name; }

    // From a window procedure: the message as the window got it.
    void record(HWND window, UINT message, WPARAM wParam) {
        if (!watched_.empty() && !watched_.count(message))
            return;
        bool fromQueue = dispatching_ && dispatching_->hwnd == window &&
                         dispatching_->message == message && dispatching_->wParam == wParam;
        if (fromQueue)
            dispatching_ = nullptr; // what the procedure sends in turn is sent
        auto named = names_.find(window);
        Msg m = named == names_.end()
                    ? Msg(message, fromQueue ? posted : sent, wParam)
                    : Msg(message, fromQueue ? posted : sent, wParam, named->second.c_str());
        seen_.push_back(m);
    }
    void write(const char* text) { seen_.push_back(Msg(text)); }

    // Dispatches a message taken from the queue, so that the procedure's call
    // for it is recorded as posted.
    LRESULT dispatch(const MSG& m) {
        dispatching_ = &m;
        LRESULT result = DispatchMessage(&m);
        dispatching_ = nullptr;
        return result;
    }
    // Takes and dispatches every message that waits.
    void pump() {
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            dispatch(m);
    }

    const std::vector<Msg>& seen() const { return seen_; }
    void clear() { seen_.clear(); }
    int count(const Msg& row) const {
        int n = 0;
        for (const Msg& m : seen_)
            n += m == row ? 1 : 0;
        return n;
    }

private:
    std::set<UINT> watched_;
    std::map<HWND, std::string> names_;
    std::vector<Msg> seen_;
    const MSG* dispatching_ = nullptr;
};

} // namespace conformance
