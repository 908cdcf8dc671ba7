// window_manager.h - windows, classes, z-order, activation and focus.
//
// Implemented in platform/user/window_manager.cpp.
//
// The manager follows the platform's order of messages where the system relies
// on it (creation, showing and activation, destruction; see window_manager.cpp)
// and keeps every window it ever made: a destroyed window stays in memory,
// marked destroyed, so that code still holding it after a nested destruction
// reads a dead window rather than freed memory; its handle is never reused.
#pragma once

#include "standin/window.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

class Desktop;
class Task;

class WindowManager {
public:
    explicit WindowManager(Desktop& desktop) : desktop_(desktop) {}
    ~WindowManager();

    // Classes: an application class belongs to its instance; system classes are
    // found from every instance.
    ATOM registerClass(const WNDCLASS& wc, bool system = false);
    bool unregisterClass(std::string_view name, HINSTANCE instance);
    std::shared_ptr<const WindowClass> findClass(std::string_view name, HINSTANCE instance) const;
    void removeClassesOf(HINSTANCE instance);

    // Windows.
    Window* find(HWND handle) const; // a live window, or null
    HWND create(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
    bool destroy(Window& window);
    // Removes a task's windows without sending them anything (the task ended).
    void dropWindowsOf(const Task& task);
    LRESULT send(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

    // Top-level windows, top of the z-order first (topmost windows above others).
    std::vector<Window*> topLevel() const;
    // Moves a top-level window to the top of its band (topmost or not); the
    // windows that it owns come with it, above it.
    void bringToTop(Window& window);
    void moveToBottom(Window& window);
    // Moves a window just below a sibling of the same band.
    void placeBelow(Window& window, Window& above);
    bool show(Window& window, int command);
    void move(Window& window, const RECT& rect, bool repaint);
    // Adds the whole client area (rect null) or a rectangle of it (in client
    // coordinates) to the window's update region and its visible children's.
    void invalidate(Window& window, bool erase, const RECT* rect = nullptr);
    // Takes a rectangle (client coordinates; null: all) out of the update region.
    void validate(Window& window, const RECT* rect = nullptr);
    // A window that the program draws has left a rectangle of the screen (it
    // was hidden, moved or destroyed): the windows that programs draw and
    // that lie under it are to repaint it, since their pixels there were
    // drawn over.
    void expose(const Window& leaving, const RECT& screenRect);

    Window* active() const { return active_; }
    Window* focus() const { return focus_; }
    Window* capture() const { return capture_; }
    void setCapture(Window* window) { capture_ = window; }
    // Activates a top-level window (null: none), sending the platform's
    // messages; with focusIt, the window gets the focus unless it holds it.
    void activate(Window* window, bool focusIt = true);
    // Gives the focus to a window (null: none); returns the previous focus.
    Window* setFocus(Window* window);

    // Geometry, in screen coordinates.
    // The window rectangle around a client rectangle, for a window of these styles.
    static RECT frameRect(const RECT& client, DWORD style, DWORD exStyle);
    RECT windowRect(const Window& window) const;
    RECT clientRect(const Window& window) const; // relative to the client area itself
    POINT clientOrigin(const Window& window) const;
    // The client area's origin as WM_MOVE gives it: relative to the parent's
    // client area for a child, on the screen for a top-level window.
    POINT moveOrigin(const Window& window) const;
    // The deepest visible window at a point of the screen.
    Window* windowAt(POINT point) const;

    // Runaway guard: how deeply messages are being sent now.
    int sendDepth() const { return depth_; }

private:
    void unlink(Window& window);
    void destroyTree(Window& window);
    Window* nextToActivate(const Window& leaving) const;
    // Whether a window is owned by another, directly or through its owners.
    static bool ownedBy(const Window& window, const Window& owner);

    Desktop& desktop_;
    std::vector<std::shared_ptr<WindowClass>> classes_;
    std::map<HWND, std::unique_ptr<Window>> windows_; // every window ever made
    std::vector<Window*> zOrder_;                     // live top-level windows, top first
    Window* active_ = nullptr;
    Window* focus_ = nullptr;
    Window* capture_ = nullptr;
    int depth_ = 0;
};

} // namespace standin
