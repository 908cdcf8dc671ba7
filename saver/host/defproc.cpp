/* defproc.cpp - the default message handling of the saver window. */
#include <windows.h>
#include <windowsx.h>

#include "host.h"

LRESULT SaverDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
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
    case WM_SYSCOMMAND:
        /* No second saver, and no closing from the system menu. */
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE)
            return 0;
        break;
    /* Until input can end the saver, it gets the default processing. */
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
