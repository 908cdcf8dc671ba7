// window_spy.h - what a window of a program gets, seen from in front of its own
// procedure: the test puts the spy's procedure before the window's
// (SetWindowLongPtr with GWLP_WNDPROC), which records each message and passes
// it on unchanged. For windows that the program makes and works itself, such
// as a dialog's controls, whose procedure the test does not write.
#pragma once

#include <windows.h>

#include <map>
#include <utility>
#include <vector>

namespace spy {

class WindowSpy {
public:
    WindowSpy() = default;
    WindowSpy(const WindowSpy&) = delete;
    WindowSpy& operator=(const WindowSpy&) = delete;
    // A window still watched gets its own procedure back.
    ~WindowSpy() {
        for (const auto& [window, original] : original_) {
            auto it = spies().find(window);
            if (it == spies().end() || it->second != this)
                continue;
            spies().erase(it);
            if (IsWindow(window))
                SetWindowLongPtr(window, GWLP_WNDPROC, (LONG_PTR)original);
        }
    }

    // Records what the window gets from now on, until it is destroyed.
    void watch(HWND window) {
        spies()[window] = this;
        original_[window] = (WNDPROC)SetWindowLongPtr(window, GWLP_WNDPROC, (LONG_PTR)procedure);
    }

    // How many times a window watched got the message (with that wParam).
    int count(UINT message) const {
        int n = 0;
        for (const auto& m : seen_)
            n += m.first == message;
        return n;
    }
    int count(UINT message, WPARAM wParam) const {
        int n = 0;
        for (const auto& m : seen_)
            n += m.first == message && m.second == wParam;
        return n;
    }

private:
    static std::map<HWND, WindowSpy*>& spies() {
        static std::map<HWND, WindowSpy*> all;
        return all;
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        WindowSpy* spy = spies().at(window);
        WNDPROC original = spy->original_.at(window);
        spy->seen_.emplace_back(message, wParam);
        if (message == WM_NCDESTROY)
            spies().erase(window);
        return CallWindowProc(original, window, message, wParam, lParam);
    }

    std::map<HWND, WNDPROC> original_;
    std::vector<std::pair<UINT, WPARAM>> seen_;
};

} // namespace spy
