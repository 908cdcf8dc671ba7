// USER: input. The scripted user's actions become events of the system input
// queue; each event is routed when a task takes it (keys to the focus, mouse
// input to the capture or to the window under the pointer). Also the pointer,
// the keyboard state, focus and activation calls, and the system metrics.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/input.h"
#include "standin/window_manager.h"

#include <algorithm>

using standin::Action;
using standin::Desktop;
using standin::InputEvent;
using standin::Wait;
using standin::Window;

namespace {

// Bits 29 to 31 of a key message's lParam, as Win32 lays them out: Alt held, key down before this
// message, key being released. The last is unsigned because 1 << 31 does not fit a signed int.
constexpr int altBit = 1 << 29;
constexpr int previousStateBit = 1 << 30;
constexpr unsigned transitionBit = 1u << 31;

bool isKeyMessage(UINT m) {
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}
bool isMouseMessage(UINT m) {
    return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}

// Limits each coordinate to the last pixel: on a screen 640 wide, x = 700 becomes 639 and x = -5
// becomes 0.
POINT clamped(Desktop& d, LONG x, LONG y) {
    return {std::clamp<LONG>(x, 0, d.screenWidth() - 1),
            std::clamp<LONG>(y, 0, d.screenHeight() - 1)};
}

// F10 and Alt itself count as system keys even when alt is false, but bit 29 is set only from alt.
// Releasing A with character 0x61 and no Alt gives an lParam whose low 32 bits are 0xC0610001:
// repeat count 1, the character in bits 16 to 23, and bits 30 and 31 for the release.
void queueKey(Desktop& d, UINT vk, bool down, bool alt, BYTE character = 0) {
    InputEvent e;
    bool sys = alt || vk == VK_MENU || vk == VK_F10;
    e.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    e.wParam = vk;
    // The character that a typed key gives travels in the scan-code field,
    // where TranslateMessage finds it.
    LPARAM lp = 1 | ((LPARAM)character << 16);
    if (alt)
        lp |= altBit;
    if (!down)
        lp |= previousStateBit | (LPARAM)transitionBit;
    e.lParam = lp;
    e.pt = d.pointer().position;
    d.input().push_back(e);
}

// The event keeps the pointer position of this moment, so the pointer must be moved before this
// call. wParam and lParam are left for routeInput, which fills them in once the target window is
// known.
void queueMouse(Desktop& d, UINT message) {
    InputEvent e;
    e.message = message;
    e.pt = d.pointer().position;
    d.input().push_back(e);
}

void moveTo(Desktop& d, POINT p) {
    d.pointer().position = clamped(d, p.x, p.y);
    queueMouse(d, WM_MOUSEMOVE);
}

// Searches the active window's descendants level by level and gives the first match, so a shallow
// control wins over a deeper one with the same text. "#12" matches the id 12; a lone "#" is
// compared as text. A hidden window is skipped together with everything inside it.
Window* findControl(Desktop& d, const std::string& target) {
    Window* active = d.windows().active();
    if (!active)
        return nullptr;
    std::vector<Window*> pending(active->children.begin(), active->children.end());
    // The list grows inside the loop, so it is walked by index; an insertion could invalidate
    // iterators.
    for (size_t i = 0; i < pending.size(); ++i) {
        Window* w = pending[i];
        if (!w->visible())
            continue;
        if (target.size() > 1 && target[0] == '#') {
            if (std::to_string(w->id) == target.substr(1))
                return w;
        } else if (standin::equalFoldingAnsi(standin::withoutMnemonic(w->text), target)) {
            return w;
        }
        pending.insert(pending.end(), w->children.begin(), w->children.end());
    }
    return nullptr;
}

void click(Desktop& d, const Action& a) {
    UINT down = a.button == Action::Button::Right    ? WM_RBUTTONDOWN
                : a.button == Action::Button::Middle ? WM_MBUTTONDOWN
                                                     : WM_LBUTTONDOWN;
    // For each button Win32 numbers press, release and double click consecutively (left: 0x201,
    // 0x202, 0x203), so down + 1 is the release and down + 2 the double click. A double click thus
    // arrives as press, release, double click, release.
    queueMouse(d, down);
    queueMouse(d, down + 1);
    if (a.twice) {
        queueMouse(d, down + 2); // the double click
        queueMouse(d, down + 1);
    }
}

// A phase that is neither Up nor Down queues both halves. Modifiers go down before the key and
// come up after it in reverse order, so the key's own events fall while they are held. With
// separate phases, the Up action must name the same modifiers as the Down action, or they stay
// pressed.
void pressKey(Desktop& d, const Action& a) {
    bool down = a.phase != Action::Phase::Up;
    bool up = a.phase != Action::Phase::Down;
    if (down) {
        if (a.shift)
            queueKey(d, VK_SHIFT, true, false);
        if (a.ctrl)
            queueKey(d, VK_CONTROL, true, false);
        if (a.alt)
            queueKey(d, VK_MENU, true, true);
        queueKey(d, a.vk, true, a.alt);
    }
    if (up) {
        queueKey(d, a.vk, false, a.alt);
        if (a.alt)
            queueKey(d, VK_MENU, false, true);
        if (a.ctrl)
            queueKey(d, VK_CONTROL, false, false);
        if (a.shift)
            queueKey(d, VK_SHIFT, false, false);
    }
}

// Virtual key codes of letters and digits equal their upper-case ASCII codes, so 'a' and 'A' both
// give 0x41. The difference in case survives only in the character that perform passes to
// queueKey.
UINT keyOfCharacter(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return (UINT)(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return c;
    switch (c) {
    case ' ':
        return VK_SPACE;
    case '\n':
    case '\r':
        return VK_RETURN;
    case '\t':
        return VK_TAB;
    }
    return 0; // a character without a key of its own: the key gives it all the same
}

// The keys and buttons held, as a task that takes mouse input sees them.
WPARAM mouseKeys(const standin::MessageQueue& keys) {
    WPARAM k = 0;
    if (keys.isDown(VK_LBUTTON))
        k |= MK_LBUTTON;
    if (keys.isDown(VK_RBUTTON))
        k |= MK_RBUTTON;
    if (keys.isDown(VK_MBUTTON))
        k |= MK_MBUTTON;
    if (keys.isDown(VK_SHIFT))
        k |= MK_SHIFT;
    if (keys.isDown(VK_CONTROL))
        k |= MK_CONTROL;
    return k;
}

} // namespace

namespace standin {

// The task and window fields keep their defaults when there is no current task or no active
// window.
Wait describeWait(Desktop& d, Wait::Kind kind) {
    Wait w;
    w.kind = kind;
    if (Task* t = d.currentTaskOrNull())
        w.task = t->moduleFile;
    if (Window* a = d.windows().active()) {
        w.window = a->handle;
        w.caption = a->text;
    }
    return w;
}

// Only queues events; no window receives anything here. Targets are chosen later by routeInput, so
// an earlier event of the same action can still move the focus for the later ones.
void perform(Desktop& d, const Action& a, const Wait& wait) {
    switch (a.kind) {
    case Action::Kind::Key:
        pressKey(d, a);
        return;
    case Action::Kind::Type:
        for (unsigned char c : a.text) {
            UINT vk = keyOfCharacter(c);
            // No Shift is queued for capitals: the character itself travels with the key, and
            // TranslateMessage prefers it to the Shift state. That also lets characters with key
            // code 0, such as '!', be typed.
            queueKey(d, vk, true, false, c);
            queueKey(d, vk, false, false, c);
        }
        return;
    case Action::Kind::Click:
        if (!a.text.empty()) {
            Window* control = findControl(d, a.text);
            // The control is dereferenced right after this check, so fail must not return.
            if (!control)
                fail("the scripted user clicks \"" + a.text + "\", but " + wait.describe() +
                     " has no such control");
            RECT r = d.windows().windowRect(*control);
            // Aims at the middle of the control: edges at 100 and 180 give x = 140. The move is
            // queued before the presses, so they carry the new position.
            moveTo(d, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        } else {
            moveTo(d, {a.x, a.y});
        }
        click(d, a);
        return;
    case Action::Kind::Move: {
        POINT p = d.pointer().position;
        moveTo(d, a.relative ? POINT{p.x + a.x, p.y + a.y} : POINT{a.x, a.y});
        return;
    }
    case Action::Kind::Pick:
    case Action::Kind::PickCancel:
    case Action::Kind::Answer:
    case Action::Kind::Screenshot: // taken by the scripted user itself
        break;
    }
    fail("the scripted user's action \"" + a.describe() + "\" does not fit: " + wait.describe());
}

bool isButtonPress(UINT m) {
    switch (m) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return true;
    }
    return false;
}

// Runs when an event is taken from the queue, not when it is queued, so focus, capture and window
// positions are those of that moment. With no window to receive the event, the target stays null
// and the message is not filled in.
RoutedInput routeInput(Desktop& d, const InputEvent& e) {
    WindowManager& wm = d.windows();
    RoutedInput r;
    UINT message = e.message;
    WPARAM wParam = e.wParam;
    LPARAM lParam = e.lParam;
    if (isKeyMessage(e.message)) {
        r.target = wm.focus();
        if (!r.target) {
            // Without a focus, keys go to the active window as system keys.
            r.target = wm.active();
            if (message == WM_KEYDOWN)
                message = WM_SYSKEYDOWN;
            else if (message == WM_KEYUP)
                message = WM_SYSKEYUP;
        }
    } else if (isMouseMessage(e.message)) {
        // The capture wins even when the pointer is over another window, so the client coordinates
        // computed below can be negative or beyond the target's size.
        r.target = wm.capture() ? wm.capture() : wm.windowAt(e.pt);
    }
    if (!r.target)
        return r;
    if (isMouseMessage(e.message)) {
        // The enabled state comes from the top-level window, not from the control hit. The event
        // is only marked, and its message is still completed.
        r.disabled = !r.target->topLevel()->enabled();
        // Subtracting 2 turns a double click into the press of the same button, for instance 0x203
        // into 0x201.
        if ((message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
             message == WM_MBUTTONDBLCLK) &&
            !(r.target->cls->style & CS_DBLCLKS))
            message -= 2; // a class without double clicks gets a second press
        POINT origin = wm.clientOrigin(*r.target);
        // Each coordinate is cut to 16 bits: a point 10 pixels left of the origin is stored as
        // 0xFFF6. Receivers must sign-extend it, as the edit control does with
        // (short)LOWORD(lParam).
        lParam = MAKELPARAM(e.pt.x - origin.x, e.pt.y - origin.y);
        wParam = r.target->task ? mouseKeys(r.target->task->queue) : 0;
    }
    r.message = MSG{r.target->handle, message, wParam, lParam, 0, e.pt};
    return r;
}

// Does the work due before a mouse message is delivered: activation first, then WM_SETCURSOR.
// Either can run window procedures that destroy the target, so false means the message must not be
// delivered. The destroyed flag is read afterwards, so the Window object has to outlive its
// window's destruction. Key messages pass at once.
bool acceptInput(Desktop& d, const RoutedInput& r) {
    WindowManager& wm = d.windows();
    Window* target = r.target;
    UINT message = r.message.message;
    if (!isMouseMessage(message))
        return true;
    if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) &&
        wm.active() != target->topLevel())
        wm.activate(target->topLevel());
    if (target->destroyed)
        return false;
    wm.send(*target, WM_SETCURSOR, (WPARAM)target->handle, MAKELPARAM(HTCLIENT, message));
    return !target->destroyed;
}

} // namespace standin

extern "C" {

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    Desktop& d = Desktop::current();
    Window* w = d.windows().find(msg->hwnd);
    if (!w || !w->task)
        return FALSE;
    // A character put there by queueKey wins. Zero means the key came without one, as from
    // keybd_event or pressKey, and the character is worked out from the key code and Shift.
    BYTE c = (BYTE)((msg->lParam >> 16) & 0xFF);
    if (!c) {
        UINT vk = (UINT)msg->wParam;
        bool shift = w->task->queue.isDown(VK_SHIFT);
        // Shift affects letters only: key 0x41 gives 'a', or 'A' with Shift, while the digit keys
        // give digits either way. Keys not listed, such as the arrows, give no character and the
        // function returns FALSE.
        if (vk >= 'A' && vk <= 'Z')
            c = (BYTE)(shift ? vk : vk - 'A' + 'a');
        else if (vk >= '0' && vk <= '9')
            c = (BYTE)vk;
        else if (vk == VK_SPACE)
            c = ' ';
        else if (vk == VK_RETURN)
            c = '\r';
        else if (vk == VK_ESCAPE)
            c = 27;
        else if (vk == VK_TAB)
            c = '\t';
        else if (vk == VK_BACK)
            c = 8;
    }
    if (!c)
        return FALSE;
    MSG m = *msg;
    m.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    m.wParam = c;
    // The character message comes next, before anything posted earlier.
    w->task->queue.postNext(m);
    return TRUE;
}

// Reports only the high "down" bit, from the current task's own queue; the low toggle bit is never
// set, so callers should test 0x8000 as the edit control does.
short WINAPI GetKeyState(int vk) {
    return Desktop::current().currentTask().queue.isDown((UINT)vk) ? (short)0x8000 : 0;
}

void WINAPI keybd_event(BYTE vk, BYTE, DWORD flags, ULONG_PTR) {
    // A key from outside the program, as the keyboard driver gives it: it
    // joins the system input queue behind what waits there.
    Desktop& d = Desktop::current();
    // No character is passed, so TranslateMessage derives it from the key code. Alt is passed as
    // false, so only VK_MENU and VK_F10 become system key messages here.
    queueKey(d, vk, !(flags & KEYEVENTF_KEYUP), false);
}

HWND WINAPI GetActiveWindow(void) {
    Window* w = Desktop::current().windows().active();
    return w ? w->handle : nullptr;
}

HWND WINAPI SetActiveWindow(HWND hwnd) {
    auto& wm = Desktop::current().windows();
    Window* old = wm.active();
    // The handle is saved before activate changes the active window. A null result can mean a
    // refused window (unknown or a child) or simply that none was active before.
    HWND previous = old ? old->handle : nullptr;
    Window* w = wm.find(hwnd);
    if (!w || w->isChild())
        return nullptr;
    wm.activate(w);
    return previous;
}

HWND WINAPI GetForegroundWindow(void) {
    return GetActiveWindow();
}

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    return SetActiveWindow(hwnd) != nullptr;
}

HWND WINAPI GetFocus(void) {
    Window* w = Desktop::current().windows().focus();
    return w ? w->handle : nullptr;
}

// A null handle takes the focus away from every window, while an unknown handle leaves it where it
// is.
HWND WINAPI SetFocus(HWND hwnd) {
    auto& wm = Desktop::current().windows();
    Window* w = nullptr;
    if (hwnd) {
        w = wm.find(hwnd);
        if (!w)
            return nullptr;
    }
    Window* old = wm.setFocus(w);
    // The old window may be gone once the focus has changed, and a destroyed window's handle is
    // not given back.
    return old && !old->destroyed ? old->handle : nullptr;
}

HWND WINAPI GetCapture(void) {
    Window* w = Desktop::current().windows().capture();
    return w ? w->handle : nullptr;
}

HWND WINAPI SetCapture(HWND hwnd) {
    auto& wm = Desktop::current().windows();
    HWND old = GetCapture();
    Window* w = wm.find(hwnd);
    if (hwnd && !w)
        return nullptr; // not a window: the capture stays where it is
    wm.setCapture(w);
    return old;
}

BOOL WINAPI ReleaseCapture(void) {
    Desktop::current().windows().setCapture(nullptr);
    return TRUE;
}

BOOL WINAPI GetCursorPos(LPPOINT p) {
    if (!p)
        return FALSE;
    *p = Desktop::current().pointer().position;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    Desktop& d = Desktop::current();
    // The platform keeps the pointer on the screen. Whether moving it makes a
    // mouse move differs between platforms: the session says.
    POINT before = d.pointer().position;
    // The journal records the position after clamping, even if nothing moved. The mouse move also
    // depends on the clamped result: at x = 639 on a 640-wide screen, asking for x = 700 queues
    // nothing.
    d.pointer().position = clamped(d, x, y);
    d.journal().record("pointer", "moved to " + std::to_string(d.pointer().position.x) + "," +
                                      std::to_string(d.pointer().position.y));
    POINT now = d.pointer().position;
    if (d.session().setCursorPosMoves && (now.x != before.x || now.y != before.y))
        queueMouse(d, WM_MOUSEMOVE);
    return TRUE;
}

int WINAPI ShowCursor(BOOL show) {
    Desktop& d = Desktop::current();
    // A reference, so the pointer's stored count changes in place. It has no limits: two hides
    // from 0 give -2, and two shows are needed to return to 0.
    int& count = d.pointer().showCount;
    count += show ? 1 : -1;
    d.journal().record("pointer",
                       std::string(show ? "show" : "hide") + ", count " + std::to_string(count));
    return count;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    Desktop& d = Desktop::current();
    HCURSOR old = d.pointer().shape;
    // Only a real change is journaled. acceptInput sends WM_SETCURSOR for each mouse message, so a
    // window that sets the same shape every time adds no entries.
    if (cursor != old) {
        d.pointer().shape = cursor;
        d.journal().record("cursor", cursor ? "shape " + standin::handleText(cursor) : "none");
    }
    return old;
}

HCURSOR WINAPI GetCursor(void) {
    return Desktop::current().pointer().shape;
}

int WINAPI GetSystemMetrics(int index) {
    Desktop& d = Desktop::current();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return d.screenWidth();
    case SM_CYSCREEN:
        return d.screenHeight();
    case SM_CYFULLSCREEN:
        // The 20 taken off equals the SM_CYCAPTION value below; keep the two in step.
        return d.screenHeight() - 20;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return 18;
    case SM_MOUSEPRESENT:
        return 1;
    case SM_DEBUG:
    case SM_SWAPBUTTON:
        return 0;
    case SM_PENWINDOWS:
        // The module handle of Pen Windows where the session loads it.
        return (int)(UINT_PTR)d.penWindowsModule();
    }
    // No return follows, so notImplemented must not come back.
    standin::notImplemented("GetSystemMetrics", "for index " + std::to_string(index));
}

BOOL WINAPI MessageBeep(UINT type) {
    Desktop::current().journal().record("beep", "MessageBeep(" + std::to_string(type) + ")");
    return TRUE;
}

} // extern "C"

extern "C" HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance)
        standin::notImplemented("LoadCursor", "for a program's own cursor resources");
    if (!IS_INTRESOURCE(name))
        return nullptr;
    UINT id = (UINT)(UINT_PTR)name;
    // 32512 to 32515 are IDC_ARROW, IDC_IBEAM, IDC_WAIT and IDC_CROSS; any other id gives null.
    // The stock handle is looked up by a name made from the id, such as "cursor:32513" for the
    // edit control's I-beam.
    if (id < 32512 || id > 32515)
        return nullptr;
    return (HCURSOR)Desktop::current().stockHandle("cursor:" + std::to_string(id));
}
