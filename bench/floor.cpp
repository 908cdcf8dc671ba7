// FLOOR.EXE: the floor of the saver's run in the bench (tools/bench). It makes
// the same window as the saver's run does, topmost, full-screen, black, of a
// class with the saver's styles, and destroys it on its first activation, as
// the saver closes on the activation that comes with its creation; then it
// ends. Everything that the saver does beyond this is its own cost.
#include <windows.h>

static LRESULT CALLBACK FloorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASS wc = {};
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
    MSG msg;
    msg.wParam = 0;
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
