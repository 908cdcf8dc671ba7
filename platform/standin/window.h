// window.h - windows and window classes of the simulated desktop.
//
// Implemented in platform/user/window.cpp.
#pragma once

#include "standin/region.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace standin {

class Task;
struct Menu; // platform/user/menu.cpp

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menu;
    ATOM atom = 0;
    bool system = false; // the platform's own classes: dialog, controls, program windows
};

// State that a built-in window procedure (a control, a dialog) keeps with its
// window; owned by the window.
struct WindowData {
    virtual ~WindowData() = default;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> cls;
    Task* task = nullptr;
    HINSTANCE instance = nullptr;
    Window* parent = nullptr;      // for a child window
    Window* owner = nullptr;       // for an owned top-level window
    std::vector<Window*> children; // z-order, top first (for dialogs: creation order)
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    RECT rect{};     // relative to the parent's client area, or the screen for top-level
    LONG_PTR id = 0; // a child's id (the menu argument of CreateWindow)
    WNDPROC proc = nullptr;
    std::vector<BYTE> extra;
    LONG_PTR userData = 0;
    bool destroying = false;
    bool destroyed = false;
    bool ncActive = false;
    // The update region, in client coordinates: a union of rectangles.
    // updatePending says whether it holds anything; erasePending whether
    // BeginPaint is to send WM_ERASEBKGND first.
    Region update;
    bool updatePending = false;
    bool erasePending = false;
    std::unique_ptr<WindowData> data;
    // The window's own copy of the system menu, made by GetSystemMenu; none
    // while it shows the default one.
    std::shared_ptr<Menu> systemMenu;

    bool isChild() const { return (style & WS_CHILD) != 0 && parent != nullptr; }
    bool visible() const { return (style & WS_VISIBLE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
    Window* topLevel() {
        Window* w = this;
        while (w->isChild())
            w = w->parent;
        return w;
    }
};

// The window of a handle on the current desktop, or null when it is none.
Window* windowOf(HWND hwnd);

// Fails loudly: `call` (a control's procedure, a dialog call) was made for a
// window that keeps another class's data, so it is not `kind`.
[[noreturn]] void failOtherData(const Window& w, const char* call, const char* kind);

// The data that a built-in window procedure (a control, the dialog manager)
// keeps with its window, made on its first use. Another class's data there
// means that the call reached the wrong window: it fails loudly, never
// replacing what that window keeps.
template <class Data> Data& dataOf(Window& w, const char* call, const char* kind) {
    if (auto* d = dynamic_cast<Data*>(w.data.get()))
        return *d;
    if (w.data)
        failOtherData(w, call, kind);
    auto made = std::make_unique<Data>();
    Data& data = *made;
    w.data = std::move(made);
    return data;
}

} // namespace standin
