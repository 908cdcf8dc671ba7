// The hand-over of the foreground as a window closes, and DefWindowProc's
// WM_CLOSE as Windows 3.1's (see win16.h).
#include <windows.h>

#include "win16.h"
#include "win16_internal.h"

// Here the mapped names are the platform's own calls again: the mapping is for
// the system code.
#undef SetWindowPos
#undef DefWindowProc

namespace {

// The window whose destruction DefWindowProc's WM_CLOSE is carrying out.
HWND windowBeingClosed;

// The hand-over of the foreground. Win32 lets a process bring a window to the
// foreground only while it is the foreground process (or one of a few other
// cases that do not hold for a saver), and DestroyWindow hands the activation
// of the window it hides to another window before WM_DESTROY, where the saver
// raises or starts its program. So a window of this thread, which a person
// never sees (no size, no task bar button), takes the activation just before
// the foreground window is destroyed: the process stays the foreground one,
// and may raise the program or let the program it starts take the foreground.
// The window goes once another window holds the foreground, or when nothing
// was raised or started, or at the start's time limit: not being active then,
// its destruction activates nothing.
struct HandOver {
    HWND window;         // the hand-over window, while it lives
    WNDPROC closingProc; // the closing window's procedure, while it lets go
    bool released;       // the hand-over window has lost the activation
    bool expected;       // a program was raised or started, which is to take it
    ULONGLONG deadline;  // how long it waits for that program (GetTickCount64)
};
HandOver handOver;

const char handOverClass[] = "Tessaly.HandOver";

LRESULT CALLBACK HandOverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        handOver.released = true;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The closing window's procedure while the hand-over window takes its
// activation: a window that answers WM_NCACTIVATE(FALSE) with 0 (the saver's,
// to keep looking active) would make Win32 refuse the change.
LRESULT CALLBACK LettingGoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCACTIVATE && !wParam)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    return CallWindowProcA(handOver.closingProc, hwnd, message, wParam, lParam);
}

// Gives the foreground of the closing window to the hand-over window; false
// when it did not take it.
bool takeForeground(HWND closing) {
    HINSTANCE instance = GetModuleHandleA(NULL);
    if (!handOver.window) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HandOverProc;
        wc.hInstance = instance;
        wc.lpszClassName = handOverClass;
        RegisterClassA(&wc); // fails harmlessly when registered by an earlier close
        handOver.window = CreateWindowExA(WS_EX_TOOLWINDOW, handOverClass, "", WS_POPUP, 0, 0, 0, 0,
                                          NULL, NULL, instance, NULL);
        if (!handOver.window)
            return false;
    }
    handOver.released = false;
    handOver.expected = false;
    handOver.deadline = GetTickCount64() + win16StartLimitMs;
    SetWindowPos(handOver.window, NULL, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    handOver.closingProc =
        (WNDPROC)SetWindowLongPtrA(closing, GWLP_WNDPROC, (LONG_PTR)LettingGoProc);
    SetForegroundWindow(handOver.window);
    if (handOver.closingProc)
        SetWindowLongPtrA(closing, GWLP_WNDPROC, (LONG_PTR)handOver.closingProc);
    handOver.closingProc = NULL;
    return GetForegroundWindow() == handOver.window;
}

// The hand-over window goes; not being active, it activates nothing. When it
// still holds the foreground (nothing took it), Win32 hands that to the next
// window, as it would have done for the window that closed.
void endHandOver(void) {
    if (handOver.window)
        DestroyWindow(handOver.window);
    handOver = HandOver{};
}

} // namespace

// A program was raised or started while the hand-over window holds the
// foreground: it is to take it.
void Win16ExpectTaker(void) {
    if (handOver.window)
        handOver.expected = true;
}

void Win16FinishHandOver(void) {
    if (!handOver.window)
        return;
    // The program raised or started takes the foreground on its own thread:
    // until then (at most until the start's limit) the hand-over window keeps
    // it, answering what reaches it.
    while (handOver.expected && !handOver.released) {
        ULONGLONG now = GetTickCount64();
        if (now >= handOver.deadline ||
            MsgWaitForMultipleObjectsEx(0, NULL, (DWORD)(handOver.deadline - now), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0)
            break;
        MSG message;
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // The window that took the foreground is activated on its own thread; its
    // answer says that it has been.
    HWND taker = GetForegroundWindow();
    ULONGLONG now = GetTickCount64();
    if (handOver.released && taker && now < handOver.deadline)
        SendMessageTimeoutA(taker, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, (UINT)(handOver.deadline - now),
                            NULL);
    endHandOver();
}

extern "C" LRESULT WINAPI Win16DefWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message != WM_CLOSE)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // Win32 re-enters a destruction: hiding the active window that is being
    // destroyed deactivates it, and a window that closes itself on
    // WM_ACTIVATE (the saver) asks for its destruction again from inside the
    // first. Windows 3.1 destroys the window once; here the close request that
    // comes while it is being destroyed is taken as done.
    if (hwnd == windowBeingClosed)
        return 0;
    HWND outer = windowBeingClosed;
    windowBeingClosed = hwnd;
    // The foreground window hands the foreground to the hand-over window, so
    // that what its destruction raises or starts may take it (see HandOver).
    // Should it not take it, the closing window keeps it, and Win32 hands it
    // on as the window is destroyed.
    bool handing = GetForegroundWindow() == hwnd;
    if (handing && !takeForeground(hwnd)) {
        endHandOver();
        handing = false;
    }
    DestroyWindow(hwnd);
    windowBeingClosed = outer;
    if (handing && !handOver.expected)
        endHandOver();
    return 0;
}
