// SetWindowPos as Windows 3.1's (see win16.h): raising another program's window
// also gives it the foreground.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code.
#undef SetWindowPos

extern "C" BOOL WINAPI Win16SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy,
                                         UINT flags) {
    BOOL ok = SetWindowPos(hwnd, after, x, y, cx, cy, flags);
    DWORD process = 0;
    // Windows 3.1 raises another program's window and activates it; Win32's
    // SetWindowPos only raises it, and the activation is asked for here.
    if (ok && after == HWND_TOP && !(flags & (SWP_NOZORDER | SWP_NOACTIVATE)) &&
        GetWindowThreadProcessId(hwnd, &process) && process != GetCurrentProcessId()) {
        // A minimized window is restored, as a person switching to it would
        // have it; its own thread does it, so that a program that does not
        // answer holds nothing up here.
        if (IsIconic(hwnd))
            ShowWindowAsync(hwnd, SW_RESTORE);
        if (SetForegroundWindow(hwnd))
            Win16ExpectTaker();
    }
    return ok;
}
