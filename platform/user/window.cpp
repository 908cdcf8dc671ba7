// USER: window classes, windows and their properties.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

#include <algorithm>
#include <cstring>

using standin::Desktop;
using standin::Window;
using standin::windowOf;

namespace {

// The window calls of the Windows API are thin: a call turns its HWND into a Window with windowOf,
// gives a failure value (FALSE, 0 or null) when there is none, and then reads the Window's fields
// or hands the work to the current desktop's window manager. Nothing is cached here, so each call
// asks Desktop::current() anew. Texts go through window messages, so a window procedure can answer
// for its own text, while styles, ids and extra bytes are read and written directly. Requests that
// are not modelled end in notImplemented rather than in a made-up result.
standin::WindowManager& manager() {
    return Desktop::current().windows();
}

// Copies a text into a caller's buffer of the given capacity (terminator
// included): at most capacity - 1 characters; returns the count copied.
int copyOut(const std::string& text, LPSTR buffer, int capacity) {
    if (!buffer || capacity <= 0)
        return 0;
    // One place is kept for the terminator: "Hello" into a capacity of 4 gives n = 3, so "Hel" is
    // stored with '\0' at index 3. An empty text still writes the terminator and returns 0.
    int n = std::min<int>((int)text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), (size_t)n);
    buffer[n] = '\0';
    return n;
}

} // namespace

extern "C" {

ATOM WINAPI RegisterClass(const WNDCLASS* wc) {
    if (!wc)
        return 0;
    return manager().registerClass(*wc);
}

BOOL WINAPI UnregisterClass(LPCSTR name, HINSTANCE instance) {
    // A name whose value is a small integer is an atom, not a pointer to text, so it must be
    // turned away before it is read as a string.
    if (!name || IS_INTRESOURCE(name))
        return FALSE;
    return manager().unregisterClass(name, instance);
}

BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR name, LPWNDCLASS out) {
    if (!name || IS_INTRESOURCE(name) || !out)
        return FALSE;
    // The search prefers the instance's own class and falls back to a system class, so the
    // instance reported below may differ from the one asked for.
    auto c = manager().findClass(name, instance);
    if (!c)
        return FALSE;
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbClsExtra = c->classExtra;
    out->cbWndExtra = c->windowExtra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    out->lpszMenuName = nullptr;
    // The caller's own pointer is handed back, so the name lives just as long as the caller's
    // string.
    out->lpszClassName = name;
    return TRUE;
}

HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y,
                           int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                           LPVOID param) {
    return manager().create(exStyle, className, name, style, x, y, width, height, parent, menu,
                            instance, param);
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w)
        return FALSE;
    return manager().destroy(*w);
}

BOOL WINAPI IsWindow(HWND hwnd) {
    return windowOf(hwnd) != nullptr;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    // A child shows on the screen only if its whole chain of parents is visible. The walk stops at
    // the first window that is not a child, so the visibility of an owner plays no part.
    for (Window* w = windowOf(hwnd); w; w = w->isChild() ? w->parent : nullptr)
        if (!w->visible())
            return FALSE;
    // An unknown handle skips the loop altogether and must still give FALSE here.
    return windowOf(hwnd) != nullptr;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w && w->enabled();
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    Window* p = windowOf(parent);
    // Climbs parent by parent, so grandchildren count too, but a window is not a child of itself.
    // Ownership does not count: the walk ends at a top-level window.
    for (Window* w = windowOf(hwnd); w && w->isChild(); w = w->parent)
        if (w->parent == p)
            return p != nullptr;
    return FALSE;
}

BOOL WINAPI IsIconic(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL WINAPI IsZoomed(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}

// Returns the state before the call: nonzero when the window was disabled. Asking for the state it
// already has sends no message.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = windowOf(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = !w->enabled();
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        manager().send(*w, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // WM_CANCELMODE goes out while the window is still enabled, so that it can end a mode such
        // as a mouse capture before the style changes.
        manager().send(*w, WM_CANCELMODE, 0, 0);
        w->style |= WS_DISABLED;
        // A disabled window loses the focus (the platform leaves none).
        standin::WindowManager& m = manager();
        // The focus may be on a descendant, so the walk climbs from the focused window and clears
        // the focus if it meets the disabled one on the way.
        for (Window* f = m.focus(); f; f = f->isChild() ? f->parent : nullptr)
            if (f == w) {
                m.setFocus(nullptr);
                break;
            }
        m.send(*w, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL WINAPI ShowWindow(HWND hwnd, int command) {
    Window* w = windowOf(hwnd);
    if (!w)
        return FALSE;
    return manager().show(*w, command);
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w)
        return FALSE;
    // WM_PAINT is sent straight to the procedure, so the painting is finished on return. Without a
    // pending update nothing is sent, and TRUE is still returned.
    if (w->updatePending && w->visible())
        manager().send(*w, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = windowOf(hwnd);
    if (!w)
        return FALSE;
    // The API takes a size, the manager takes edges: x = 10 with width = 100 becomes left 10 and
    // right 110.
    manager().move(*w, RECT{x, y, x + width, y + height}, repaint);
    return TRUE;
}

} // extern "C"

// A helper of SetWindowPos, with C++ linkage: it returns a reference.
namespace {

// The window that SetWindowPos puts another below: a sibling in the same band
// of the z-order. Anything else the stand-in does not model.
Window& insertAfter(HWND after, const Window& w) {
    Window* a = windowOf(after);
    if (!a)
        standin::notImplemented("SetWindowPos",
                                "with an insert-after handle that is not a window: " +
                                    standin::handleText(after));
    // For a child both must have the same parent. The window itself is ruled out because
    // placeBelow takes it off the list before it looks for the other one, which would then not be
    // found.
    if (a->isChild() != w.isChild() || (w.isChild() && a->parent != w.parent) || a == &w)
        standin::notImplemented("SetWindowPos", "behind a window that is not a sibling");
    // Topmost windows stand before the others in the z-order list. Placing a window behind one of
    // the other band would mix the two, so it is refused.
    if (!w.isChild() && (a->exStyle & WS_EX_TOPMOST) != (w.exStyle & WS_EX_TOPMOST))
        standin::notImplemented("SetWindowPos",
                                "behind a window of the other band (topmost or not)");
    return *a;
}

} // namespace

extern "C" {

// Applies its parts in a fixed order: rectangle, z-order, showing or hiding, activation, journal.
// Activation comes after showing because a window must be visible to qualify, so SWP_SHOWWINDOW
// can show and activate in one call.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = windowOf(hwnd);
    if (!w)
        return FALSE;
    standin::WindowManager& m = manager();
    Desktop& d = Desktop::current();
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        // Right and bottom shift by the distance moved, so they must be worked out before left and
        // top are overwritten. A rectangle {10, 10, 110, 60} moved to (30, 40) becomes {30, 40,
        // 130, 90}.
        r.right += x - r.left;
        r.bottom += y - r.top;
        r.left = x;
        r.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        // The size is measured from the left and top just set, so a call that moves and resizes
        // gets both right.
        r.right = r.left + cx;
        r.bottom = r.top + cy;
    }
    // Skipped only when both flags are set. With either part changing, the rectangle goes to the
    // manager once and the window gets its size and move messages from there.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        m.move(*w, r, !(flags & SWP_NOREDRAW));
    if (!(flags & SWP_NOZORDER)) {
        // The topmost bit must change before the window is raised, since bringToTop reads it to
        // pick the band.
        if (after == HWND_TOPMOST)
            w->exStyle |= WS_EX_TOPMOST;
        else if (after == HWND_NOTOPMOST)
            w->exStyle &= ~WS_EX_TOPMOST;
        if (after == HWND_BOTTOM)
            m.moveToBottom(*w);
        else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST)
            m.bringToTop(*w);
        else
            m.placeBelow(*w, insertAfter(after, *w));
    }
    if (flags & SWP_SHOWWINDOW)
        m.show(*w, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW)
        m.show(*w, SW_HIDE);
    // Child windows are not activated, nor are hidden or disabled ones. The test uses the window's
    // state after the steps above, not before them.
    if (!(flags & SWP_NOACTIVATE) && !w->isChild() && w->visible() && w->enabled())
        m.activate(w);
    // Raising another program's window is an effect the user sees.
    standin::Task* caller = d.currentTaskOrNull();
    // A window with no task, or one belonging to the calling task, leaves no entry. The destroyed
    // check matters because the messages sent above can run code that destroys the window.
    if (w->task && w->task != caller && !w->destroyed) {
        std::string what = (flags & SWP_NOZORDER) ? "" : " to the top";
        d.journal().record("raise", "window " + standin::handleText(w->handle) + " \"" + w->text +
                                        "\" of " + w->task->moduleFile + what +
                                        (m.active() == w ? ", active" : "") +
                                        ((w->style & WS_MAXIMIZE)   ? ", maximized"
                                         : (w->style & WS_MINIMIZE) ? ", minimized"
                                                                    : ""));
    }
    return TRUE;
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
    // SWP_NOACTIVATE is not given, so a visible, enabled top-level window is activated as well as
    // raised.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = windowOf(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = manager().windowRect(*w);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = windowOf(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = manager().clientRect(*w);
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT p) {
    Window* w = windowOf(hwnd);
    if (!w || !p)
        return FALSE;
    // The offset is the top left corner of the client area, inside frame and caption, not the
    // corner of the window. ScreenToClient subtracts the same offset, so the two calls undo each
    // other.
    POINT o = manager().clientOrigin(*w);
    p->x += o.x;
    p->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT p) {
    Window* w = windowOf(hwnd);
    if (!w || !p)
        return FALSE;
    POINT o = manager().clientOrigin(*w);
    p->x -= o.x;
    p->y -= o.y;
    return TRUE;
}

HWND WINAPI WindowFromPoint(POINT p) {
    Window* w = manager().windowAt(p);
    return w ? w->handle : nullptr;
}

// A child gives its parent. A top-level window gives its owner, or null when it has none.
HWND WINAPI GetParent(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w)
        return nullptr;
    if (w->isChild())
        return w->parent->handle;
    return w->owner ? w->owner->handle : nullptr;
}

HWND WINAPI GetWindow(HWND hwnd, UINT relation) {
    Window* w = windowOf(hwnd);
    if (!w)
        return nullptr;
    // The list runs from top to bottom, so front is the highest window and NEXT goes downwards. A
    // child is looked up among its parent's children, any other window among the top-level ones.
    std::vector<Window*> siblings = w->isChild() ? w->parent->children : manager().topLevel();
    auto at = std::find(siblings.begin(), siblings.end(), w);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front()->handle;
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back()->handle;
    case GW_HWNDNEXT:
        return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : (*(at + 1))->handle;
    case GW_HWNDPREV:
        return (at == siblings.end() || at == siblings.begin()) ? nullptr : (*(at - 1))->handle;
    case GW_OWNER:
        return w->owner ? w->owner->handle : nullptr;
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front()->handle;
    }
    return nullptr;
}

HWND WINAPI GetDesktopWindow(void) {
    // No return follows: the function relies on notImplemented not coming back.
    standin::notImplemented("GetDesktopWindow");
}

BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc)
        return FALSE;
    // A snapshot: windows made or destroyed by the callback do not disturb the walk.
    std::vector<HWND> handles;
    for (Window* w : manager().topLevel())
        handles.push_back(w->handle);
    // The handle is looked up again before each callback, because an earlier callback may have
    // destroyed that window. A callback that returns zero ends the walk, and the call then returns
    // FALSE.
    for (HWND h : handles)
        if (windowOf(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* p = windowOf(parent);
    if (!p || !proc)
        return FALSE;
    std::vector<HWND> handles;
    std::vector<Window*> pending(p->children.begin(), p->children.end());
    // Descendants are gathered level by level: direct children first, then theirs. The loop uses
    // an index because the insertions can move the vector's storage and would invalidate an
    // iterator.
    for (size_t i = 0; i < pending.size(); ++i) {
        handles.push_back(pending[i]->handle);
        pending.insert(pending.end(), pending[i]->children.begin(), pending[i]->children.end());
    }
    for (HWND h : handles)
        if (windowOf(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

HWND WINAPI FindWindow(LPCSTR className, LPCSTR name) {
    // The first match from the top of the z-order wins. Class names are compared without regard to
    // case, window texts exactly, and a null argument matches anything.
    for (Window* w : manager().topLevel()) {
        if (className && !IS_INTRESOURCE(className) &&
            !standin::equalFoldingAnsi(w->cls->name, className))
            continue;
        if (name && w->text != name)
            continue;
        return w->handle;
    }
    return nullptr;
}

WORD WINAPI GetWindowWord(HWND hwnd, int index) {
    Window* w = windowOf(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWW_HINSTANCE:
        // Handles are cut to their low 16 bits to fit a WORD.
        return (WORD)(UINT_PTR)w->instance;
    case GWW_HWNDPARENT: {
        HWND parent = GetParent(hwnd);
        return (WORD)(UINT_PTR)parent;
    }
    case GWW_ID:
        return (WORD)w->id;
    }
    // The whole value must lie within the extra bytes: with 4 bytes, index 2 is accepted (2 + 2 <=
    // 4) and index 3 is not. memcpy is used since the index need not be aligned.
    if (index >= 0 && (size_t)index + sizeof(WORD) <= w->extra.size()) {
        WORD value;
        std::memcpy(&value, &w->extra[(size_t)index], sizeof value);
        return value;
    }
    standin::notImplemented("GetWindowWord", "for index " + std::to_string(index));
}

WORD WINAPI SetWindowWord(HWND hwnd, int index, WORD value) {
    Window* w = windowOf(hwnd);
    if (!w)
        return 0;
    // Only the extra bytes can be written by this call. The negative indexes that GetWindowWord
    // reads are not accepted here.
    if (index >= 0 && (size_t)index + sizeof(WORD) <= w->extra.size()) {
        WORD old;
        std::memcpy(&old, &w->extra[(size_t)index], sizeof old);
        std::memcpy(&w->extra[(size_t)index], &value, sizeof value);
        return old;
    }
    standin::notImplemented("SetWindowWord", "for index " + std::to_string(index));
}

LONG_PTR WINAPI GetWindowLongPtr(HWND hwnd, int index) {
    Window* w = windowOf(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWL_STYLE:
        // Going through LONG extends the sign, so a style with its top bit set, such as WS_POPUP,
        // comes back negative, as a 32-bit long would.
        return (LONG)w->style;
    case GWL_EXSTYLE:
        return (LONG)w->exStyle;
    case GWL_WNDPROC:
        return (LONG_PTR)w->proc;
    case GWL_HINSTANCE:
        return (LONG_PTR)w->instance;
    case GWL_HWNDPARENT:
        return (LONG_PTR)GetParent(hwnd);
    case GWL_ID:
        return w->id;
    case GWL_USERDATA:
        return w->userData;
    }
    // The room needed is the size of a pointer, 8 bytes in a 64-bit build, so the last valid index
    // depends on the build.
    if (index >= 0 && (size_t)index + sizeof(LONG_PTR) <= w->extra.size()) {
        LONG_PTR value;
        std::memcpy(&value, &w->extra[(size_t)index], sizeof value);
        return value;
    }
    standin::notImplemented("GetWindowLong", "for index " + std::to_string(index));
}

LONG_PTR WINAPI SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Window* w = windowOf(hwnd);
    if (!w)
        return 0;
    // The old value is read first because it is the result. An index that cannot be read stops
    // inside this call, before anything is changed.
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        // Just the field changes: no message is sent and nothing is repainted. Callers that need
        // the frame or contents redrawn must ask for it.
        w->style = (DWORD)value;
        return old;
    case GWL_EXSTYLE:
        w->exStyle = (DWORD)value;
        return old;
    case GWL_WNDPROC:
        // Takes effect with the next message, since send reads the procedure from the window each
        // time. The old procedure is returned so that a subclass can pass messages on to it.
        w->proc = (WNDPROC)value;
        return old;
    case GWL_ID:
        w->id = value;
        return old;
    case GWL_USERDATA:
        w->userData = value;
        return old;
    }
    if (index >= 0 && (size_t)index + sizeof(LONG_PTR) <= w->extra.size()) {
        std::memcpy(&w->extra[(size_t)index], &value, sizeof value);
        return old;
    }
    standin::notImplemented("SetWindowLong", "for index " + std::to_string(index));
}

LONG WINAPI GetWindowLong(HWND hwnd, int index) {
    return (LONG)GetWindowLongPtr(hwnd, index);
}

LONG WINAPI SetWindowLong(HWND hwnd, int index, LONG value) {
    return (LONG)SetWindowLongPtr(hwnd, index, value);
}

int WINAPI GetClassName(HWND hwnd, LPSTR buffer, int capacity) {
    Window* w = windowOf(hwnd);
    return w ? copyOut(w->cls->name, buffer, capacity) : 0;
}

int WINAPI GetWindowText(HWND hwnd, LPSTR buffer, int capacity) {
    Window* w = windowOf(hwnd);
    if (!w || !buffer || capacity <= 0)
        return 0;
    // Emptied beforehand, so a procedure that ignores WM_GETTEXT leaves a valid empty string
    // behind.
    buffer[0] = '\0';
    return (int)manager().send(*w, WM_GETTEXT, (WPARAM)capacity, (LPARAM)buffer);
}

int WINAPI GetWindowTextLength(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w ? (int)manager().send(*w, WM_GETTEXTLENGTH, 0, 0) : 0;
}

BOOL WINAPI SetWindowText(HWND hwnd, LPCSTR text) {
    Window* w = windowOf(hwnd);
    if (!w)
        return FALSE;
    // A null text is sent as an empty one, so procedures get a readable string in lParam.
    return (BOOL)manager().send(*w, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return (w && w->isChild()) ? (int)w->id : 0;
}

} // extern "C"

namespace standin {

// Destroyed windows are not found, so a non-null result is a window that still exists. Sending a
// message can end that, so code that goes on afterwards must check the destroyed flag or look the
// handle up again.
Window* windowOf(HWND hwnd) {
    return Desktop::current().windows().find(hwnd);
}

// Stops with a message that names the call, the window's handle and its class, for a window that
// lacks the kind of data the call needs.
void failOtherData(const Window& w, const char* call, const char* kind) {
    fail(std::string(call) + " for window " + handleText(w.handle) + " of the class " +
         w.cls->name + ", which is not " + kind);
}

// Shared by the default window procedure and the controls.
int copyWindowText(const std::string& text, LPSTR buffer, int capacity) {
    return copyOut(text, buffer, capacity);
}

} // namespace standin
