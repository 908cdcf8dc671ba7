// BENCHHK.DLL: the bench launcher's eyes in the other programs (see
// launcher.cpp). Wine 8 reports no window event but a window's creation to
// SetWinEventHook, so the launcher installs this module as a global WH_CBT
// hook: in each program, as a top-level window is created, activated or
// destroyed, the hook posts that to the launcher's sink window, with the
// window's process and the time taken there (QueryPerformanceCounter, one
// clock for every process; see hook.h). A computer-based-training hook is
// called for these events only, where a hook on the window procedures would be
// called for every message sent in every program: under Wine each hook call
// costs round trips to the server, so the programs that handle more messages
// (the installer, against its floor) would pay more for being measured.
#include <windows.h>

#include "hook.h"

static HWND sink;

extern "C" __declspec(dllexport) LRESULT CALLBACK
    BenchCbtProc(int code, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = (HWND)wParam;
    UINT note = 0;
    LONG_PTR style = 0;
    LONG_PTR exStyle = 0;
    switch (code) {
    case HCBT_CREATEWND: {
        // The window exists, its styles as its creation asks for them.
        const CREATESTRUCTA* create = ((const CBT_CREATEWNDA*)lParam)->lpcs;
        note = WM_BENCH_CREATED;
        style = create->style;
        exStyle = create->dwExStyle;
        break;
    }
    case HCBT_ACTIVATE:
        // Wine also calls it with no window, as the last active one goes.
        note = hwnd ? WM_BENCH_ACTIVATED : 0;
        break;
    case HCBT_DESTROYWND:
        note = WM_BENCH_DESTROYED;
        break;
    }
    if (note) {
        if (note != WM_BENCH_CREATED) {
            style = GetWindowLongPtrA(hwnd, GWL_STYLE);
            exStyle = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
        }
        if (!(style & WS_CHILD)) {
            if (!sink || !IsWindow(sink))
                sink = FindWindowExA(HWND_MESSAGE, NULL, benchSinkClass, NULL);
            LARGE_INTEGER t;
            QueryPerformanceCounter(&t);
            WPARAM window =
                (WPARAM)(DWORD)(UINT_PTR)hwnd | (WPARAM)(GetCurrentProcessId() & 0x7FFFFFFF) << 32;
            if (exStyle & WS_EX_TOPMOST)
                window |= BENCH_NOTE_TOPMOST;
            if (sink)
                PostMessageA(sink, note, window, (LPARAM)t.QuadPart);
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}
