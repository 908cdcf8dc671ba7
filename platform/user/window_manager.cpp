// The window manager: classes, creation, showing, activation, focus, z-order and
// destruction, in the order of messages that Windows gives and the system
// relies on.
#include "standin/window_manager.h"
#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/gdi.h"

#include <algorithm>
#include <cstring>

namespace standin {

namespace {

// A nesting deeper than this is a runaway (a message that sends itself without
// end); the platform would overflow its stack.
constexpr int maxSendDepth = 1000;

// Frame sizes of a VGA screen under Windows 3.1.
constexpr int captionHeight = 20;
constexpr int dialogFrame = 4;
constexpr int thinBorder = 1;

// The thickness of the frame on one side. The dialog frame is tested first, so a window with both
// WS_BORDER and WS_THICKFRAME gets 4, not 1.
int frameOf(DWORD style, DWORD exStyle) {
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME) ||
        ((style & WS_CAPTION) == WS_DLGFRAME))
        return dialogFrame;
    if (style & WS_BORDER)
        return thinBorder;
    return 0;
}

int captionOf(DWORD style) {
    // WS_CAPTION consists of two bits and both must be set, hence the comparison. One pixel is
    // taken off because the border supplies it: a plain captioned window has 1 + 19 = 20 pixels
    // above its client area.
    return (style & WS_CAPTION) == WS_CAPTION ? captionHeight - thinBorder : 0;
}

int frameOf(const Window& w) {
    return frameOf(w.style, w.exStyle);
}

int captionOf(const Window& w) {
    return captionOf(w.style);
}

bool sameClassName(std::string_view a, std::string_view b) {
    return equalFoldingAnsi(a, b); // class names are atoms
}

// Counts one level of nested sending for as long as it lives. The destructor takes the level back
// on each way out, an exception included, so the depth cannot drift.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

} // namespace

WindowManager::~WindowManager() = default;

ATOM WindowManager::registerClass(const WNDCLASS& wc, bool system) {
    // A class needs a name and a procedure. Zero, which is no valid atom, reports the refusal.
    if (!wc.lpszClassName || !*wc.lpszClassName || !wc.lpfnWndProc)
        return 0;
    // The same name may exist once for each instance, and a program may also register a name that
    // a system class uses, which then hides that one in findClass. Two system classes of one name
    // are refused whatever their instances.
    for (const auto& c : classes_)
        if (sameClassName(c->name, wc.lpszClassName) &&
            (c->instance == wc.hInstance || (system && c->system)))
            return 0; // a class of this name exists for this instance
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->classExtra = wc.cbClsExtra;
    c->windowExtra = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName))
        c->menu = wc.lpszMenuName;
    c->atom = (ATOM)(0xC000 + classes_.size());
    c->system = system;
    classes_.push_back(c);
    return c->atom;
}

bool WindowManager::unregisterClass(std::string_view name, HINSTANCE instance) {
    for (auto it = classes_.begin(); it != classes_.end(); ++it) {
        // System classes are passed over, so a program cannot remove them.
        if (!(*it)->system && (*it)->instance == instance && sameClassName((*it)->name, name)) {
            // Live windows hold the class back. Destroyed windows stay in windows_ but do not
            // count.
            for (const auto& [h, w] : windows_)
                if (!w->destroyed && w->cls == *it)
                    return false; // a window of the class still exists
            classes_.erase(it);
            return true;
        }
    }
    return false;
}

std::shared_ptr<const WindowClass> WindowManager::findClass(std::string_view name,
                                                            HINSTANCE instance) const {
    // Two passes make the order of preference plain: a program's own class is found before a
    // system class of the same name, wherever each stands in the list.
    for (const auto& c : classes_)
        if (!c->system && c->instance == instance && sameClassName(c->name, name))
            return c;
    for (const auto& c : classes_)
        if (c->system && sameClassName(c->name, name))
            return c;
    return nullptr;
}

void WindowManager::removeClassesOf(HINSTANCE instance) {
    // Windows are not checked here. A window holds its class by shared pointer, so the class data
    // outlives its removal from the list.
    classes_.erase(
        std::remove_if(classes_.begin(), classes_.end(),
                       [&](const auto& c) { return !c->system && c->instance == instance; }),
        classes_.end());
}

// Destruction marks a window and leaves its object in the map, so the flag has to be tested here
// to make the handle invalid for callers.
Window* WindowManager::find(HWND handle) const {
    auto it = windows_.find(handle);
    if (it == windows_.end() || it->second->destroyed)
        return nullptr;
    return it->second.get();
}

// The single way into a window procedure. It gives 0 for a destroyed window or one without a
// procedure, so callers may send a series of messages without checking between them, as long as 0
// is a harmless answer.
LRESULT WindowManager::send(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (w.destroyed || !w.proc)
        return 0;
    // The depth is shared by all windows, so two windows that send to each other without end are
    // caught as well as one that sends to itself.
    if (depth_ >= maxSendDepth)
        fail("messages sent " + std::to_string(maxSendDepth) + " deep (message " +
             messageText(message) + " to window " + handleText(w.handle) + "): a runaway");
    DepthGuard guard(depth_);
    return w.proc(w.handle, message, wParam, lParam);
}

// Builds the window, links it into the lists and the handle map, and then lets its procedure take
// part. It returns null for an unknown class, a parent handle that does not resolve, a child
// without a parent, or a refusal by the procedure.
HWND WindowManager::create(DWORD exStyle, LPCSTR className, LPCSTR name, DWORD style, int x, int y,
                           int width, int height, HWND parentHandle, HMENU menu, HINSTANCE instance,
                           LPVOID param) {
    if (!className)
        return nullptr;
    std::shared_ptr<const WindowClass> cls;
    // A small integer in place of a name is the atom that registerClass returned, and is compared
    // with the class atoms directly.
    if (IS_INTRESOURCE(className)) {
        for (const auto& c : classes_)
            if (c->atom == (ATOM)(UINT_PTR)className)
                cls = c;
    } else {
        cls = findClass(className, instance);
    }
    if (!cls)
        return nullptr;
    Window* parent = parentHandle ? find(parentHandle) : nullptr;
    if (parentHandle && !parent)
        return nullptr;
    if ((style & WS_CHILD) && !parent)
        return nullptr;

    auto owned = std::make_unique<Window>();
    Window& w = *owned;
    w.handle = desktop_.newHandleOf<HWND>();
    w.cls = cls;
    w.task = desktop_.currentTaskOrNull();
    w.instance = instance;
    // The window starts hidden whatever was asked for. The show call at the end makes it visible,
    // so that it goes through the normal messages, while the procedure sees the requested style in
    // CREATESTRUCT.
    w.style = style & ~WS_VISIBLE;
    w.exStyle = exStyle;
    w.text = (name && !IS_INTRESOURCE(name)) ? name : "";
    w.proc = cls->proc;
    w.extra.assign((size_t)std::max(0, cls->windowExtra), 0);
    // The default x decides for y too, and the default width for the height. On a screen of 640 by
    // 480 the default size is 480 by 360.
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = desktop_.screenWidth() * 3 / 4;
        height = desktop_.screenHeight() * 3 / 4;
    }
    w.rect = {x, y, x + width, y + height};
    if (style & WS_CHILD) {
        w.parent = parent;
        // For a child the menu argument carries its numeric id, as the API defines it.
        w.id = (LONG_PTR)menu;
        parent->children.push_back(&w); // at the bottom: siblings keep creation order
    } else {
        // An owner is a top-level window, so when a child is given as the parent its top-level
        // window becomes the owner.
        w.owner = parent ? parent->topLevel() : nullptr;
        // A window owned by a topmost window is topmost too, so that it shows
        // above its owner (a dialog over a full-screen topmost window).
        if (w.owner && (w.owner->exStyle & WS_EX_TOPMOST))
            w.exStyle |= WS_EX_TOPMOST;
        zOrder_.insert(zOrder_.begin(), &w);
        bringToTop(w);
    }
    // From here the map owns the window, and the reference w stays valid because the object itself
    // does not move. This must come before the first message, or the procedure could not use its
    // own handle.
    windows_[w.handle] = std::move(owned);

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parentHandle;
    cs.cy = height;
    cs.cx = width;
    cs.y = y;
    cs.x = x;
    cs.style = (LONG)style;
    cs.lpszName = name;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    HWND handle = w.handle;
    // Zero from WM_NCCREATE or -1 from WM_CREATE refuses the creation. The window is linked by
    // then, so it goes through destroy, which also sends it the destruction messages.
    if (!send(w, WM_NCCREATE, 0, (LPARAM)&cs)) {
        destroy(w);
        return nullptr;
    }
    if (send(w, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        destroy(w);
        return nullptr;
    }
    // The procedure may have destroyed the window during WM_CREATE, so both flags are tested
    // before going on.
    if (!w.destroyed && !w.destroying) {
        RECT client = clientRect(w);
        send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        POINT origin = moveOrigin(w);
        send(w, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    if ((style & WS_VISIBLE) && !w.destroyed && !w.destroying)
        show(w, (style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                        : SW_SHOW);
    // Windows gives back the handle even when the window was destroyed while it
    // was being created (as the saver does from inside its first activation).
    return handle;
}

std::vector<Window*> WindowManager::topLevel() const {
    return zOrder_;
}

void WindowManager::bringToTop(Window& w) {
    // A child moves among its siblings alone; its parent keeps its place in the z-order.
    if (w.isChild()) {
        auto& siblings = w.parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &w), siblings.end());
        siblings.insert(siblings.begin(), &w);
        return;
    }
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &w), zOrder_.end());
    // A window that is not topmost goes in below the topmost band. With T topmost and the order T,
    // A, W, raising W gives T, W, A.
    auto at = zOrder_.begin();
    if (!(w.exStyle & WS_EX_TOPMOST))
        while (at != zOrder_.end() && ((*at)->exStyle & WS_EX_TOPMOST))
            ++at;
    zOrder_.insert(at, &w);
    // The windows that it owns come with it and stay above it, in their
    // order, as on the platform (a topmost one of a window that is not stays
    // where it is, above it already).
    std::vector<Window*> owned;
    // Owned windows, at any depth, are lifted out and put back directly above w in the order they
    // had. If W owns D, raising W in T, A, D, W ends as T, D, W, A.
    for (Window* o : zOrder_)
        if (o != &w && ownedBy(*o, w) &&
            (!(o->exStyle & WS_EX_TOPMOST) || (w.exStyle & WS_EX_TOPMOST)))
            owned.push_back(o);
    for (Window* o : owned)
        zOrder_.erase(std::find(zOrder_.begin(), zOrder_.end(), o));
    zOrder_.insert(std::find(zOrder_.begin(), zOrder_.end(), &w), owned.begin(), owned.end());
}

bool WindowManager::ownedBy(const Window& w, const Window& owner) {
    for (const Window* o = w.owner; o; o = o->owner)
        if (o == &owner)
            return true;
    return false;
}

void WindowManager::moveToBottom(Window& w) {
    if (w.isChild()) {
        auto& siblings = w.parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &w), siblings.end());
        siblings.push_back(&w);
        return;
    }
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &w), zOrder_.end());
    zOrder_.push_back(&w);
}

// Both windows must be in the same list and must differ. The search comes after the removal,
// because erasing shifts the positions.
void WindowManager::placeBelow(Window& w, Window& above) {
    auto& list = w.isChild() ? w.parent->children : zOrder_;
    list.erase(std::remove(list.begin(), list.end(), &w), list.end());
    list.insert(std::find(list.begin(), list.end(), &above) + 1, &w);
}

// Returns whether the window was visible before, not whether the call worked. Hiding is finished
// inside its own case; the other commands first set the style and then share the steps below the
// switch.
bool WindowManager::show(Window& w, int command) {
    bool wasVisible = w.visible();
    bool activateIt = false;
    switch (command) {
    case SW_HIDE:
        if (!wasVisible)
            return false;
        send(w, WM_SHOWWINDOW, FALSE, 0);
        w.style &= ~WS_VISIBLE;
        expose(w, windowRect(w));
        // The visible bit is already off at this point, and the activation passes on to the owner
        // or to the next usable window.
        if (active_ == &w)
            activate(nextToActivate(w));
        // Covers a focus left inside the hidden window when it was not the active one or has just
        // ceased to be.
        if (focus_ && focus_->topLevel() == &w && active_ != &w)
            setFocus(nullptr);
        return true;
    case SW_SHOWMAXIMIZED:
        // A maximized top-level window takes the whole screen. A child keeps its rectangle and
        // just gets the style.
        if (!w.isChild())
            w.rect = {0, 0, desktop_.screenWidth(), desktop_.screenHeight()};
        w.style = (w.style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        activateIt = true;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        w.style = (w.style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        activateIt = command == SW_SHOWMINIMIZED;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        w.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        activateIt = true;
        break;
    case SW_SHOW:
    case SW_SHOWDEFAULT:
        activateIt = true;
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        break;
    default:
        fail("ShowWindow with the unknown command " + std::to_string(command));
    }
    if (!wasVisible) {
        // WM_SHOWWINDOW comes before the visible bit is set, so the procedure still finds the
        // window hidden. It may also destroy the window, which ends the call.
        send(w, WM_SHOWWINDOW, TRUE, 0);
        if (w.destroyed || w.destroying)
            return wasVisible;
        w.style |= WS_VISIBLE;
        // Invalidated after the bit is set. Visible children are invalidated along with it.
        invalidate(w, true);
    }
    if (command == SW_SHOWMAXIMIZED) {
        RECT client = clientRect(w);
        send(w, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(client.right, client.bottom));
    }
    // The flags are tested again because WM_SIZE may have run code that destroyed or disabled the
    // window.
    if (activateIt && !w.isChild() && w.enabled() && !w.destroyed && !w.destroying) {
        bringToTop(w);
        activate(&w);
    }
    return wasVisible;
}

void WindowManager::move(Window& w, const RECT& rect, bool repaint) {
    // What changed is worked out before the rectangle is replaced, and decides which messages go
    // out: WM_SIZE for a new size, WM_MOVE for a new position, in that order. A call with an
    // unchanged rectangle sends neither.
    bool resized = (rect.right - rect.left) != (w.rect.right - w.rect.left) ||
                   (rect.bottom - rect.top) != (w.rect.bottom - w.rect.top);
    bool moved = rect.left != w.rect.left || rect.top != w.rect.top;
    RECT before = windowRect(w);
    w.rect = rect;
    // The old area is passed on, so the desktop and the windows beneath are redrawn where the
    // window used to be.
    if ((resized || moved) && w.visible())
        expose(w, before);
    if (resized) {
        RECT client = clientRect(w);
        send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    if (moved && !w.destroyed) {
        POINT origin = moveOrigin(w);
        send(w, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    if (repaint && !w.destroyed)
        invalidate(w, true);
}

// Adds an area, in client coordinates, to what must be repainted; null means the whole client
// area. No message is sent here: the flags record that painting is due.
void WindowManager::invalidate(Window& w, bool erase, const RECT* rect) {
    if (w.destroyed)
        return;
    RECT client = clientRect(w);
    RECT area = rect ? intersect(*rect, client) : client;
    if (emptyRect(area))
        return;
    w.update.add(area);
    w.updatePending = true;
    // A request to erase sticks until the update region is empty. A later call without erase does
    // not cancel it.
    w.erasePending = w.erasePending || erase;
    POINT origin = clientOrigin(w);
    for (Window* c : w.children) {
        if (!c->visible())
            continue;
        // The rectangle in the child's client coordinates.
        POINT at = clientOrigin(*c);
        // Shifts the area by the distance between the two client origins. With the parent's at
        // (100, 100) and the child's at (110, 120), {0, 0, 50, 50} becomes {-10, -20, 40, 30}, and
        // the child clips that to {0, 0, 40, 30}.
        RECT inChild{area.left + origin.x - at.x, area.top + origin.y - at.y,
                     area.right + origin.x - at.x, area.bottom + origin.y - at.y};
        invalidate(*c, erase, &inChild);
    }
}

void WindowManager::validate(Window& w, const RECT* rect) {
    if (rect)
        w.update.subtract(*rect);
    else
        w.update.clear();
    // The flags drop only when nothing is left to paint, so validating a part keeps the rest
    // pending. Children keep their own regions.
    if (w.update.empty()) {
        w.updatePending = false;
        w.erasePending = false;
    }
}

// Repairs the screen where a window was hidden, moved or destroyed: bare desktop is filled at
// once, and the windows there are invalidated to paint later. The rectangle is in screen
// coordinates.
void WindowManager::expose(const Window& leaving, const RECT& screenRect) {
    if (drawnByStandIn(leaving))
        return; // it drew nothing on the screen's pixels
    // The desktop shows where no program's window is.
    Region desktop(screenRect);
    for (Window* w : zOrder_)
        if (w != &leaving && w->visible() && !w->destroyed && !drawnByStandIn(*w))
            desktop.subtract(windowRect(*w));
    desktop_.gdi().screen().fill(desktop, systemColor(COLOR_BACKGROUND));
    for (Window* w : zOrder_) {
        if (w == &leaving || !w->visible() || w->destroyed || drawnByStandIn(*w))
            continue;
        POINT origin = clientOrigin(*w);
        // The screen rectangle is moved into the window's client coordinates. invalidate clips it,
        // so a window that does not touch the area is left alone.
        RECT r{screenRect.left - origin.x, screenRect.top - origin.y, screenRect.right - origin.x,
               screenRect.bottom - origin.y};
        invalidate(*w, true, &r);
    }
}

Window* WindowManager::nextToActivate(const Window& leaving) const {
    auto usable = [&](const Window* w) {
        return w && w != &leaving && !w->destroyed && !w->destroying && w->visible() &&
               w->enabled() && !w->isChild();
    };
    // The owner is preferred, so closing a dialog returns to the window it belongs to. Otherwise
    // the highest usable window is taken, and null means that none is left.
    if (usable(leaving.owner))
        return leaving.owner;
    for (Window* w : zOrder_)
        if (usable(w))
            return w;
    return nullptr;
}

// Switches the active window: the old one is told first, then its task, then the new task and the
// new window. Handlers can activate or destroy windows in between, so the state is checked again
// after sending, and an overtaken call returns without finishing.
void WindowManager::activate(Window* w, bool focusIt) {
    if (w == active_)
        return;
    if (w && (w->destroyed || w->isChild()))
        return;
    Window* old = active_;
    Task* oldTask = old ? old->task : nullptr;
    Task* newTask = w ? w->task : nullptr;
    if (old && !old->destroyed) {
        // A window may refuse to show itself inactive; it loses the activation
        // all the same and keeps its active look.
        if (send(*old, WM_NCACTIVATE, FALSE, 0))
            old->ncActive = false;
        send(*old, WM_ACTIVATE, WA_INACTIVE, (LPARAM)(w ? w->handle : nullptr));
        // The deactivated window may have activated another one meanwhile.
        if (active_ != old)
            return;
    }
    if (oldTask != newTask) {
        // topLevel returns a copy, so the walk is not upset when a handler reorders or destroys
        // windows. These messages go out only when the activation passes between tasks, once to
        // each live top-level window of the task.
        for (Window* t : topLevel())
            if (oldTask && t->task == oldTask && !t->destroyed)
                send(*t, WM_ACTIVATEAPP, FALSE, (LPARAM)(newTask ? newTask->instance : nullptr));
    }
    // Set before the new window is told anything, so its handlers already see it as active, and a
    // nested call for the same window returns at once.
    active_ = w;
    if (!w) {
        setFocus(nullptr);
        return;
    }
    if (w->destroyed)
        return;
    bringToTop(*w);
    if (oldTask != newTask) {
        for (Window* t : topLevel())
            if (t->task == newTask && !t->destroyed)
                send(*t, WM_ACTIVATEAPP, TRUE, (LPARAM)(oldTask ? oldTask->instance : nullptr));
    }
    if (active_ != w || w->destroyed)
        return;
    send(*w, WM_NCACTIVATE, TRUE, 0);
    w->ncActive = true;
    if (active_ != w || w->destroyed)
        return;
    // The high word tells a window that it is active but minimized. lParam names the window it
    // takes over from, or is 0 when there is none left.
    send(*w, WM_ACTIVATE, (w->style & WS_MINIMIZE) ? MAKEWPARAM(WA_ACTIVE, 1) : WA_ACTIVE,
         (LPARAM)(old && !old->destroyed ? old->handle : nullptr));
    // The keyboard follows the activation: when the focus is not inside the
    // window now active, the window itself gets it (a dialog passes it on to
    // its first tab stop). SetFocus activates without this: it then gives the
    // focus to the window it was asked for.
    if (focusIt && active_ == w && !w->destroyed && (!focus_ || focus_->topLevel() != w))
        setFocus(w);
}

// Moves the keyboard focus and returns the window that had it before, or the current one when the
// request is not carried out. Null takes the focus away from all windows.
Window* WindowManager::setFocus(Window* w) {
    Window* old = focus_;
    if (w == old)
        return old;
    if (w && (w->destroyed || w->destroying))
        return old;
    if (w) {
        Window* top = w->topLevel();
        // The focus must lie inside the active window, so the top-level window around w is
        // activated first. If that does not succeed, or w is destroyed on the way, the focus is
        // not given.
        if (top != active_) {
            activate(top, false);
            if (active_ != top || w->destroyed)
                return old;
            // A handler run by the activation may have given w the focus already; sending the
            // messages again would tell it twice.
            if (focus_ == w)
                return old;
            // The activation may have moved the focus, so the window that loses it is read again.
            old = focus_;
        }
    }
    // Changed before the messages, so both windows see the new focus while they handle them.
    focus_ = w;
    if (old && !old->destroyed)
        send(*old, WM_KILLFOCUS, (WPARAM)(w ? w->handle : nullptr), 0);
    // Sent only if the focus is still here: a handler of WM_KILLFOCUS may have moved it elsewhere.
    if (w && focus_ == w && !w->destroyed)
        send(*w, WM_SETFOCUS, (WPARAM)(old && !old->destroyed ? old->handle : nullptr), 0);
    return old;
}

bool WindowManager::destroy(Window& w) {
    if (w.destroyed || w.destroying)
        return false; // a window already being destroyed: nothing more to do
    // Set before anything is sent. It stops a second destroy from inside a handler and keeps
    // nextToActivate, show and setFocus from choosing this window.
    w.destroying = true;

    // Owned windows go first.
    for (Window* o : topLevel())
        if (o->owner == &w && !o->destroyed)
            destroy(*o);

    bool wasVisible = w.visible();
    // Hidden before the area is exposed and the activation passed on. The earlier state is kept in
    // wasVisible, since a window that was not showing leaves nothing to repair.
    w.style &= ~WS_VISIBLE;
    if (wasVisible && !w.isChild())
        expose(w, windowRect(w));
    // The active window is deactivated before its destruction: it still gets
    // WM_NCACTIVATE and WM_ACTIVATE with 0, and the activation passes on.
    if (active_ && (active_ == &w || active_->topLevel() == &w)) {
        activate(nextToActivate(w));
        if (active_ == &w) // nothing else could take it
            active_ = nullptr;
    } else if (wasVisible && w.isChild() && w.parent && !w.parent->destroyed) {
        // A child leaves a gap in its parent rather than on the desktop, so the parent repaints
        // it.
        invalidate(*w.parent, true);
    }
    if (focus_) {
        // The focus may be on a descendant, which is about to go as well, so the chain of parents
        // is searched. It is dropped without WM_KILLFOCUS.
        for (Window* f = focus_; f; f = f->isChild() ? f->parent : nullptr)
            if (f == &w) {
                focus_ = nullptr;
                break;
            }
    }
    if (capture_ == &w)
        capture_ = nullptr;

    destroyTree(w);
    return true;
}

void WindowManager::destroyTree(Window& w) {
    // WM_DESTROY reaches a window before its children, WM_NCDESTROY after them.
    w.destroying = true;
    send(w, WM_DESTROY, 0, 0);
    // A copy, taken after WM_DESTROY so that it reflects what the handler did. Each child unlinks
    // itself from the real list during the loop.
    std::vector<Window*> children = w.children;
    for (Window* c : children) {
        if (c->destroyed || c->destroying)
            continue;
        if (focus_ == c)
            focus_ = nullptr;
        if (capture_ == c)
            capture_ = nullptr;
        destroyTree(*c);
    }
    send(w, WM_NCDESTROY, 0, 0);
    // Set only after WM_NCDESTROY, because send delivers nothing to a destroyed window.
    w.destroyed = true;
    unlink(w);
}

// Takes the window out of its parent's list and the z-order and clears the manager's pointers to
// it. The object stays in windows_, so callers still holding a reference can read its destroyed
// flag.
void WindowManager::unlink(Window& w) {
    if (w.parent) {
        auto& siblings = w.parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &w), siblings.end());
    }
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &w), zOrder_.end());
    if (active_ == &w)
        active_ = nullptr;
    if (focus_ == &w)
        focus_ = nullptr;
    if (capture_ == &w)
        capture_ = nullptr;
}

// Removes the windows of a task without sending a single message to them. All are marked in the
// first pass and unlinked in the second, so none counts as alive while the lists change.
void WindowManager::dropWindowsOf(const Task& task) {
    for (auto& [handle, w] : windows_) {
        if (w->task != &task || w->destroyed)
            continue;
        w->destroyed = true;
        w->style &= ~WS_VISIBLE;
    }
    for (auto& [handle, w] : windows_)
        if (w->task == &task)
            unlink(*w);
    if (!active_) {
        for (Window* w : zOrder_)
            if (w->visible() && w->enabled()) {
                // Set directly rather than through activate, so no activation messages are sent
                // and the focus does not move.
                active_ = w; // the platform activates the next window; its task has no code
                break;
            }
    }
}

// Works from the client area outwards, the reverse of clientRect. A client area {0, 0, 100, 50}
// with WS_CAPTION needs {-1, -20, 101, 51}.
RECT WindowManager::frameRect(const RECT& client, DWORD style, DWORD exStyle) {
    int frame = frameOf(style, exStyle);
    return {client.left - frame, client.top - frame - captionOf(style), client.right + frame,
            client.bottom + frame};
}

// The window's place in screen coordinates. A child's rectangle is stored relative to its parent's
// client area, so this and clientOrigin call each other up the chain until a top-level window ends
// it.
RECT WindowManager::windowRect(const Window& w) const {
    RECT r = w.rect;
    if (w.isChild()) {
        POINT origin = clientOrigin(*w.parent);
        r.left += origin.x;
        r.right += origin.x;
        r.top += origin.y;
        r.bottom += origin.y;
    }
    return r;
}

POINT WindowManager::clientOrigin(const Window& w) const {
    RECT r = windowRect(w);
    int frame = frameOf(w);
    return {r.left + frame, r.top + frame + captionOf(w)};
}

// The position WM_MOVE reports: the client corner, relative to the parent's client area for a
// child and to the screen for a top-level window.
POINT WindowManager::moveOrigin(const Window& w) const {
    POINT origin = clientOrigin(w);
    if (w.isChild()) {
        POINT p = clientOrigin(*w.parent);
        origin.x -= p.x;
        origin.y -= p.y;
    }
    return origin;
}

RECT WindowManager::clientRect(const Window& w) const {
    int frame = frameOf(w);
    LONG width = (w.rect.right - w.rect.left) - 2 * frame;
    LONG height = (w.rect.bottom - w.rect.top) - 2 * frame - captionOf(w);
    // Held at zero, so a window smaller than its frame has an empty client area instead of a
    // negative one. A window of 200 by 100 with WS_CAPTION has 198 by 79.
    return {0, 0, std::max<LONG>(0, width), std::max<LONG>(0, height)};
}

Window* WindowManager::windowAt(POINT p) const {
    auto inside = [&](const Window& w) {
        RECT r = windowRect(w);
        // Right and bottom lie outside, so a point on the line between two adjoining windows
        // belongs to just one of them.
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    };
    for (Window* top : zOrder_) {
        if (!top->visible() || !inside(*top))
            continue;
        Window* at = top;
        // Goes down one level per round, taking the first child in sibling order that holds the
        // point, until none does. Disabled children are passed over, so the point falls to a
        // sibling beneath or to the parent.
        for (bool deeper = true; deeper;) {
            deeper = false;
            for (Window* c : at->children)
                if (c->visible() && c->enabled() && inside(*c)) {
                    at = c;
                    deeper = true;
                    break;
                }
        }
        return at;
    }
    return nullptr;
}

} // namespace standin
