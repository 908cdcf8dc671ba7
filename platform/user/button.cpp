// USER: the button control ("Button"): push and default push buttons, check
// boxes, radio buttons and group boxes. A click (the left button pressed and
// released over it), the Space key or BM_CLICK sends BN_CLICKED to the parent;
// automatic check boxes and radio buttons change their check first.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/dialogs.h"
#include "standin/failure.h"
#include "standin/window_manager.h"

#include <vector>

using standin::Desktop;
using standin::Window;
using standin::windowOf;

namespace {

struct ButtonData : standin::WindowData {
    UINT check = BST_UNCHECKED;
    bool pushed = false;  // drawn pressed
    bool byMouse = false; // the left button went down on it and the capture is ours
    bool bySpace = false; // the Space key went down on it
    HFONT font = nullptr;
};

ButtonData& dataOf(Window& w) {
    return standin::dataOf<ButtonData>(w, "the button procedure", "a button");
}
UINT typeOf(const Window& w) {
    return w.style & BS_TYPEMASK;
}

bool checkable(UINT type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    }
    return false;
}

UINT dialogCode(UINT type) {
    switch (type) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    }
    return DLGC_BUTTON;
}

// The automatic radio buttons of the group that holds this one lose their check.
void uncheckGroup(Window& button) {
    if (!button.isChild())
        return;
    const auto& siblings = button.parent->children;
    size_t at = 0;
    while (at < siblings.size() && siblings[at] != &button)
        ++at;
    size_t first = at;
    while (first > 0 && !(siblings[first]->style & WS_GROUP))
        --first;
    size_t last = at + 1;
    while (last < siblings.size() && !(siblings[last]->style & WS_GROUP))
        ++last;
    std::vector<HWND> others;
    for (size_t i = first; i < last; ++i)
        if (siblings[i] != &button && typeOf(*siblings[i]) == BS_AUTORADIOBUTTON)
            others.push_back(siblings[i]->handle);
    for (HWND h : others)
        SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
}

void click(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w)
        return;
    ButtonData& b = dataOf(*w);
    switch (typeOf(*w)) {
    case BS_AUTOCHECKBOX:
        b.check = b.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
    case BS_AUTO3STATE:
        b.check = (b.check + 1) % 3;
        break;
    case BS_AUTORADIOBUTTON:
        b.check = BST_CHECKED;
        uncheckGroup(*w);
        break;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    // The parent may end (and destroy) the dialog: nothing of the button is
    // touched after this.
    standin::notifyParent(hwnd, BN_CLICKED);
}

void release(HWND hwnd, ButtonData& b) {
    bool mouse = b.byMouse;
    b.pushed = b.byMouse = b.bySpace = false;
    if (mouse && GetCapture() == hwnd)
        ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = windowOf(hwnd);
    if (!w)
        return 0;
    ButtonData& b = dataOf(*w);
    switch (message) {
    case WM_NCCREATE: {
        UINT type = typeOf(*w);
        if (type == BS_USERBUTTON || type == BS_OWNERDRAW || type > BS_AUTORADIOBUTTON)
            standin::notImplemented("buttons", "of the style " + std::to_string(type) +
                                                   " (owner-drawn and user buttons)");
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_GETDLGCODE:
        return dialogCode(typeOf(*w));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(hwnd);
        SetFocus(hwnd);
        if (!(w = windowOf(hwnd)))
            return 0;
        b.pushed = b.byMouse = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP: {
        if (!b.byMouse)
            return 0;
        POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        RECT client;
        GetClientRect(hwnd, &client);
        release(hwnd, b);
        // Released off the button, the press is taken back.
        if (PtInRect(&client, p))
            click(hwnd);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !b.bySpace && !b.byMouse) {
            b.pushed = b.bySpace = true;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && b.bySpace) {
            release(hwnd, b);
            click(hwnd);
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        if (b.pushed)
            release(hwnd, b);
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case BM_GETCHECK:
        return checkable(typeOf(*w)) ? b.check : BST_UNCHECKED;
    case BM_SETCHECK: {
        UINT type = typeOf(*w);
        if (!checkable(type))
            return 0;
        UINT check = (UINT)wParam;
        if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
            check = BST_CHECKED;
        b.check = check > BST_INDETERMINATE ? BST_CHECKED : check;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case BM_GETSTATE:
        return b.check | (b.pushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE:
        b.pushed = wParam != 0;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case BM_SETSTYLE:
        // Only the kind of button changes (push or default push, above all).
        w->style = (w->style & ~BS_TYPEMASK) | ((DWORD)wParam & BS_TYPEMASK);
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        // A Win32 message (Windows 3.1 has none): as under Wine, it clicks a
        // disabled button too.
        SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
    case WM_SETFONT:
        b.font = (HFONT)wParam;
        return 0;
    case WM_GETFONT:
        return (LRESULT)b.font;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

namespace standin {

void registerButtonClass(Desktop& desktop) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ButtonProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "Button"; // as Windows spells it
    desktop.windows().registerClass(wc, true);
}

} // namespace standin
