// BENCHHK.DLL: the bench launcher's eyes in the other programs (see
// launcher.cpp). Wine 8 reports no window event but a window's creation to
// SetWinEventHook, so the launcher installs this module as a global
// WH_CALLWNDPROCRET hook: in each program, after a top-level window has
// handled its activation, a change of its place or order, or its destruction,
// the hook posts that to the launcher's sink window, with the window's process
// and the time taken there (QueryPerformanceCounter, one clock for every
// process; see hook.h).
#include <windows.h>

#include "hook.h"

static HWND sink;

extern "C" __declspec(dllexport) LRESULT CALLBACK
    BenchCallWndRetProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const CWPRETSTRUCT* m = (const CWPRETSTRUCT*)lParam;
        UINT note = 0;
        if (m->message == WM_ACTIVATE && LOWORD(m->wParam) != WA_INACTIVE)
            note = WM_BENCH_ACTIVATED;
        else if (m->message == WM_WINDOWPOSCHANGED)
            note = WM_BENCH_MOVED;
        else if (m->message == WM_DESTROY)
            note = WM_BENCH_DESTROYED;
        if (note && !(GetWindowLongPtrA(m->hwnd, GWL_STYLE) & WS_CHILD)) {
            if (!sink || !IsWindow(sink))
                sink = FindWindowExA(HWND_MESSAGE, NULL, benchSinkClass, NULL);
            LARGE_INTEGER t;
            QueryPerformanceCounter(&t);
            WPARAM window = (WPARAM)(DWORD)(UINT_PTR)m->hwnd |
                            (WPARAM)(GetCurrentProcessId() & 0x7FFFFFFF) << 32;
            if (GetWindowLongPtrA(m->hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST)
                window |= BENCH_NOTE_TOPMOST;
            if (sink)
                PostMessageA(sink, note, window, (LPARAM)t.QuadPart);
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}
