// USER: the update region and painting. A window needs painting after it is
// shown or invalidated; BeginPaint erases (WM_ERASEBKGND) and validates it.
// The drawing itself is GDI's (platform/gdi).
#include <windows.h>

#include "standin/desktop.h"
#include "standin/window_manager.h"

using standin::Desktop;
using standin::Window;

extern "C" {

HDC WINAPI GetDC(HWND hwnd) {
    Desktop& d = Desktop::current();
    if (hwnd && !d.windows().find(hwnd))
        return nullptr;
    return d.newHandleOf<HDC>();
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    return dc ? 1 : 0;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Desktop& d = Desktop::current();
    Window* w = d.windows().find(hwnd);
    if (!w || !ps)
        return nullptr;
    *ps = PAINTSTRUCT{};
    ps->hdc = GetDC(hwnd);
    ps->rcPaint = d.windows().clientRect(*w);
    w->updatePending = false;
    if (w->erasePending) {
        w->erasePending = false;
        ps->fErase = !SendMessage(hwnd, WM_ERASEBKGND, (WPARAM)ps->hdc, 0);
    }
    return ps->hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps)
        ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT*, BOOL erase) {
    Desktop& d = Desktop::current();
    if (!hwnd) {
        for (Window* w : d.windows().topLevel())
            d.windows().invalidate(*w, erase);
        return TRUE;
    }
    Window* w = d.windows().find(hwnd);
    if (!w)
        return FALSE;
    d.windows().invalidate(*w, erase);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT*) {
    Window* w = Desktop::current().windows().find(hwnd);
    if (!w)
        return FALSE;
    w->updatePending = false;
    w->erasePending = false;
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    Desktop& d = Desktop::current();
    Window* w = d.windows().find(hwnd);
    if (!w || !w->updatePending) {
        if (rect)
            *rect = RECT{};
        return FALSE;
    }
    if (rect)
        *rect = d.windows().clientRect(*w);
    return TRUE;
}

BOOL WINAPI SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (!r)
        return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT r, int dx, int dy) {
    if (!r)
        return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}

BOOL WINAPI PtInRect(const RECT* r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

} // extern "C"
