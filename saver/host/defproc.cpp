/* defproc.cpp - the default message handling of the saver window, and the
 * rules by which input that reaches it asks for the saver to end. */
#include <windows.h>
#include <windowsx.h>
#include <win16.h>

#include "host.h"
#include "../password/unlock.h"

/* How far apart two 16-bit coordinates are. */
static short Distance(short a, short b) {
    short d = (short)(a - b);
    return d < 0 ? (short)-d : d;
}

LRESULT DismissSaver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (GateRunning)
        return 0;
    GateRunning = TRUE;
    if (PasswordGate(SaverWindow)) {
        /* GateRunning stays set: no later input asks again. */
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    GateRunning = FALSE;
    SetFocus(hwnd);
    if (message == WM_MOUSEMOVE)
        MouseAnchorSet = FALSE;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

/* A mouse move, or a deactivation: the first records where the pointer is;
 * after it, a pointer more than 3 away from there asks for the end. */
static LRESULT MouseMoveRule(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT now;
    short travel;

    GetCursorPos(&now);
    if (!MouseAnchorSet) {
        MouseAnchor.x = (short)now.x;
        MouseAnchor.y = (short)now.y;
        MouseAnchorSet = TRUE;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    travel = (short)(Distance((short)now.x, MouseAnchor.x) + Distance((short)now.y, MouseAnchor.y));
    if (travel <= 3)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return DismissSaver(hwnd, message, wParam, lParam);
}

/* Moves the pointer one pixel right and one up, or, where the first move
 * changed neither coordinate, one left and one up; the platform keeps it on
 * the screen. */
static void NudgePointer(void) {
    POINT p, q;

    GetCursorPos(&p);
    p.x += 1;
    p.y += 1;
    SetCursorPos(p.x, p.y);
    GetCursorPos(&q);
    if (q.x != p.x && q.y != p.y)
        p.x -= 2;
    p.y -= 2;
    SetCursorPos(p.x, p.y);
}

/* A button press nudges the pointer, then asks for the end. */
static LRESULT ButtonRule(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    NudgePointer();
    return DismissSaver(hwnd, message, wParam, lParam);
}

LRESULT SaverDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        /* A deactivation counts as a mouse move. */
        if (wParam == 0)
            return MouseMoveRule(hwnd, message, wParam, lParam);
        break;
    case WM_SETCURSOR:
        /* No shape over the saver window. */
        SetCursor(NULL);
        break;
    case WM_NCACTIVATE:
        /* Keep looking active, unless the password gate runs. */
        if (wParam == 0 && !GateRunning)
            return 0;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return DismissSaver(hwnd, message, wParam, lParam);
    case WM_SYSCOMMAND:
        /* No second saver, and no closing from the system menu. */
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE)
            return 0;
        break;
    case WM_MOUSEMOVE:
        return MouseMoveRule(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return ButtonRule(hwnd, message, wParam, lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
