// FLOOR.EXE: the floor of the saver's run in the bench (tools/bench), linked
// as the saver is (its entry point, no start-up code of the C run-time, its
// manifest). It makes the same window as the saver's run does, topmost,
// full-screen, black, of a class with the saver's styles, and on the
// activation that comes with its creation it destroys it, as the saver closes
// on that activation; then it ends.
//
//   FLOOR [WINDOW]
//
// With WINDOW (a window handle, in decimal) it also raises that window, as the
// saver raises the chosen program's, before destroying its own: the saver's
// raise without the search for the program. Everything that the saver does
// beyond this is its own cost.
#include <windows.h>

static HWND Target;

static LRESULT CALLBACK FloorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            return 0;
        // Raised first, the target takes the activation from this window,
        // which then goes without handing it to anyone else.
        if (Target) {
            SetWindowPos(Target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetForegroundWindow(Target);
        }
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The window that the command line names, or none; FALSE when it names
// something else.
static BOOL ReadTarget(LPCSTR p) {
    UINT_PTR value = 0;

    while (*p == ' ')
        p++;
    while (*p >= '0' && *p <= '9')
        value = value * 10 + (UINT_PTR)(*p++ - '0');
    while (*p == ' ')
        p++;
    if (*p || (value && !IsWindow((HWND)value)))
        return FALSE;
    Target = (HWND)value;
    return TRUE;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    WNDCLASS wc = {};
    MSG msg;

    if (!ReadTarget(commandLine))
        return 2;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = FloorWndProc;
    wc.hInstance = instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "TessalyBenchFloor";
    if (!RegisterClass(&wc))
        return 1;
    if (!CreateWindowEx(WS_EX_TOPMOST, "TessalyBenchFloor", "", WS_POPUP | WS_VISIBLE, 0, 0,
                        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), NULL, NULL,
                        instance, NULL))
        return 1;
    msg.wParam = 0;
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
