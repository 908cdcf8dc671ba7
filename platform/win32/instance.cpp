// GetWindowWord as Windows 3.1's (see win16.h): an instance for any window.
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code.
#undef GetWindowWord

namespace {

// Whether a person could switch to a top-level window: Win32 gives such a
// window a button in the task bar and a place in Alt+Tab. It is visible, and
// either unowned and no tool window, or marked as an application window. The
// other windows of a program (owned windows, tool windows, and the hidden
// windows that system libraries make on its thread: input method, tooltips,
// OLE's and DDE's) were never its window in Windows 3.1's sense.
bool isSwitchable(HWND hwnd) {
    if (!IsWindowVisible(hwnd))
        return false;
    LONG_PTR exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    if (exStyle & WS_EX_APPWINDOW)
        return true;
    return !GetWindow(hwnd, GW_OWNER) && !(exStyle & WS_EX_TOOLWINDOW);
}

} // namespace

extern "C" UINT_PTR WINAPI Win16GetWindowWord(HWND hwnd, int index) {
    switch (index) {
    case GWW_HINSTANCE: {
        DWORD process = 0;
        if (!IsWindow(hwnd) || !GetWindowThreadProcessId(hwnd, &process))
            return 0;
        // A window of this program gives its real instance, which loads
        // resources and makes dialogs (the password dialogs take theirs so).
        if (process == GetCurrentProcessId())
            return (UINT_PTR)GetWindowLongPtrA(hwnd, GWLP_HINSTANCE);
        // Another program's window that a person could not switch to belongs
        // to no module: its token names no window, and GetModuleFileName
        // gives no file for it.
        if (!isSwitchable(hwnd))
            return win16WindowTokenTag;
        return win16WindowTokenTag | (UINT_PTR)(DWORD)(UINT_PTR)hwnd;
    }
    case GWW_HWNDPARENT:
        return (UINT_PTR)GetWindowLongPtrA(hwnd, GWLP_HWNDPARENT);
    case GWW_ID:
        return (UINT_PTR)GetDlgCtrlID(hwnd);
    }
    return GetWindowWord(hwnd, index);
}
