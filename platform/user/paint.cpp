// USER: device contexts of windows, the update region and painting.
//
// A window needs painting after it is shown or invalidated, and where a
// window drawn by a program above it left the screen. Its update region is a
// union of rectangles (standin/region.h) in client coordinates; BeginPaint
// takes it: the DC it gives draws only there, rcPaint is its bounding
// rectangle, and WM_ERASEBKGND comes first when the invalidation asked for
// erasing. A DC of a window draws within the window's client area, inside
// its parents' and the screen, outside the program-drawn windows above it,
// and not at all while the window is hidden.
// The drawing itself is GDI's (platform/gdi).
#include <windows.h>

#include "standin/desktop.h"
#include "standin/gdi.h"
#include "standin/window_manager.h"

using standin::Desktop;
using standin::Window;

namespace {

// The part of the screen that a DC of the window may draw on.
standin::Region visibleClient(Desktop& d, const Window& w) {
    standin::Region clip(RECT{0, 0, d.screenWidth(), d.screenHeight()});
    for (const Window* p = &w; p; p = p->isChild() ? p->parent : nullptr) {
        if (!p->visible()) {
            clip.clear();
            break;
        }
        POINT origin = d.windows().clientOrigin(*p);
        RECT client = d.windows().clientRect(*p);
        clip.intersect(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
    }
    // The windows of programs above it keep their pixels; those that the
    // stand-in draws are laid over the screen by screenshots alone.
    const Window* top = const_cast<Window&>(w).topLevel();
    for (const Window* above : d.windows().topLevel()) {
        if (above == top)
            break;
        if (above->visible() && !standin::drawnByStandIn(*above))
            clip.subtract(d.windows().windowRect(*above));
    }
    return clip;
}

HDC openDC(Desktop& d, Window* w, const standin::Region* update) {
    standin::Task* task = d.currentTaskOrNull();
    if (!w)
        return d.gdi()
            .open(task, nullptr, false, false, POINT{0, 0},
                  standin::Region(RECT{0, 0, d.screenWidth(), d.screenHeight()}))
            .handle;
    POINT origin = d.windows().clientOrigin(*w);
    standin::Region clip = visibleClient(d, *w);
    if (update) {
        standin::Region inside;
        for (RECT r : update->rects()) {
            OffsetRect(&r, origin.x, origin.y);
            standin::Region part = clip;
            part.intersect(r);
            for (const RECT& p : part.rects())
                inside.add(p);
        }
        clip = inside;
    }
    return d.gdi()
        .open(task, w->handle, update != nullptr, standin::drawnByStandIn(*w), origin, clip)
        .handle;
}

} // namespace

extern "C" {

HDC WINAPI GetDC(HWND hwnd) {
    Desktop& d = Desktop::current();
    Window* w = hwnd ? d.windows().find(hwnd) : nullptr;
    if (hwnd && !w)
        return nullptr;
    return openDC(d, w, nullptr);
}

int WINAPI ReleaseDC(HWND, HDC hdc) {
    standin::Gdi& gdi = Desktop::current().gdi();
    standin::DeviceContext* dc = gdi.dc(hdc);
    if (!dc || dc->painting)
        return 0; // a DC of BeginPaint goes back with EndPaint
    return gdi.release(hdc) ? 1 : 0;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Desktop& d = Desktop::current();
    Window* w = d.windows().find(hwnd);
    if (!w || !ps)
        return nullptr;
    *ps = PAINTSTRUCT{};
    standin::Region update = w->update;
    bool erase = w->erasePending;
    d.windows().validate(*w);
    ps->hdc = openDC(d, w, &update);
    ps->rcPaint = update.bounds();
    // fErase: the background still needs erasing (WM_ERASEBKGND answered 0).
    ps->fErase = erase && !SendMessage(hwnd, WM_ERASEBKGND, (WPARAM)ps->hdc, 0);
    return ps->hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (!ps)
        return FALSE;
    standin::Gdi& gdi = Desktop::current().gdi();
    standin::DeviceContext* dc = gdi.dc(ps->hdc);
    if (!dc || !dc->painting)
        return FALSE;
    gdi.release(ps->hdc);
    return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Desktop& d = Desktop::current();
    if (!hwnd) {
        for (Window* w : d.windows().topLevel())
            d.windows().invalidate(*w, erase);
        return TRUE;
    }
    Window* w = d.windows().find(hwnd);
    if (!w)
        return FALSE;
    d.windows().invalidate(*w, erase, rect);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = Desktop::current().windows().find(hwnd);
    if (!w)
        return FALSE;
    Desktop::current().windows().validate(*w, rect);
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
        *rect = w->update.bounds();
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
