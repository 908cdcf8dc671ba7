// USER: the default window procedure, for what the system relies on.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/gdi.h"
#include "standin/window_manager.h"

using standin::Desktop;
using standin::Window;

namespace standin {
int copyWindowText(const std::string& text, LPSTR buffer, int capacity);
}

extern "C" LRESULT WINAPI DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& d = Desktop::current();
    Window* w = d.windows().find(hwnd);
    if (!w)
        return 0; // the window is gone (it was destroyed from inside its own message)
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case SC_SCREENSAVE:
            d.journal().record("screen-saver", "requested by window " + standin::handleText(hwnd));
            return 0;
        }
        return 0;
    case WM_NCACTIVATE:
        w->ncActive = wParam != 0;
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        return 1; // MA_ACTIVATE
    case WM_SETCURSOR:
        // A child's parent decides first; then the class cursor, where there is one.
        if (w->isChild() && SendMessage(w->parent->handle, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(lParam) == HTCLIENT && w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        return FALSE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        // The class brush fills what the DC may draw on; a window that the
        // stand-in draws itself is drawn whole by the screenshot instead.
        if (!w->cls->background)
            return 0;
        if (!standin::drawnByStandIn(*w)) {
            RECT client = d.windows().clientRect(*w);
            FillRect((HDC)wParam, &client, w->cls->background);
        }
        return 1;
    }
    case WM_GETTEXT:
        return standin::copyWindowText(w->text, (LPSTR)lParam, (int)wParam);
    case WM_GETTEXTLENGTH:
        return (LRESULT)w->text.size();
    case WM_SETTEXT:
        w->text = lParam ? (LPCSTR)lParam : "";
        return TRUE;
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window, also when a control has the focus.
        if (wParam == VK_F4 && (lParam & (1 << 29)))
            SendMessage(w->topLevel()->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return (LRESULT)GetStockObject(WHITE_BRUSH);
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
        return -1;
    }
    return 0;
}
