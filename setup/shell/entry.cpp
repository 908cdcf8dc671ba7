/* entry.cpp - the installer's entry, its window class and its background
 * window, whose procedure dispatches the installer's private messages. */
#include <windows.h>
#include <win16.h>

#include <ddeml.h>

#include "shell.h"
#include "../install/filelist.h"
#include "../install/flow.h"
#include "../resources/resource.h"

static const char szSetupClass[] = "SetupWClass";
/* The procedure instance of the DDEML callback, for as long as idInst lives. */
static FARPROC lpfnDdeCallback;
/* Set while the installation runs, inside the handling of WM_STARTSETUP. */
static BOOL fInstalling;

ATOM RegisterSetupClass(HINSTANCE hInstance) {
    WNDCLASS wc;

    wc.style = 0;
    wc.lpfnWndProc = SetupWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_SETUP));
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = szSetupClass;
    return RegisterClass(&wc);
}

BOOL CreateSetupWindow(HINSTANCE hInstance, int nCmdShow) {
    /* The window's WM_CREATE, which runs inside CreateWindow, needs hInst. */
    hInst = hInstance;
    hwndSetup =
        CreateWindow(szSetupClass, NULL, WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                     GetSystemMetrics(SM_CYSCREEN), NULL, NULL, hInstance, NULL);
    if (!hwndSetup)
        return 0;
    ShowWindow(hwndSetup, nCmdShow);
    UpdateWindow(hwndSetup);
    return 1;
}

static void OnCreate(void) {
    /* The instance lives until the window goes. A failure leaves idInst 0,
       and the Program Manager commands then find no conversation. */
    lpfnDdeCallback = MakeProcInstance(PROC_OF(DdeCallback), hInst);
    DdeInitialize(&idInst, AS_DDECALLBACK(lpfnDdeCallback), APPCMD_CLIENTONLY, 0);
}

/* The DDEML instance and its callback go with the window, at the end. */
static void OnDestroy(void) {
    if (idInst)
        DdeUninitialize(idInst);
    idInst = 0;
    if (lpfnDdeCallback)
        FreeProcInstance(lpfnDdeCallback);
    lpfnDdeCallback = NULL;
    PostQuitMessage(0);
}

/* The installation runs in this window's handling: a close while it runs
   (Alt+F4, or Close on its taskbar button, which reach it while the modeless
   STATUS leaves it enabled) never ends the window under it. During the
   copying it is taken as Cancel: the installation ends not installed, and
   the closing dialog ends the program. Before and after the copying it is
   refused: the dialogs open then are modal, each with its own Exit. */
static LRESULT OnClose(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (!fInstalling)
        return DefWindowProc(hwnd, WM_CLOSE, wParam, lParam);
    StopCopy();
    return 0;
}

static void OnStartSetup(HWND hwnd) {
    BOOL fInstalled;

    fInstalling = TRUE;
    fInstalled = RunSetup();
    fInstalling = FALSE;
    /* Nothing to post to when the window has gone (the program is ending). */
    PostMessage(hwnd, WM_SETUPDONE, fInstalled ? 1 : 0, 0);
}

static void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc;

    hdc = BeginPaint(hwnd, &ps);
    PaintGradient(hdc);
    PaintTitle(hdc);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK SetupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_CLOSE:
        return OnClose(hwnd, wParam, lParam);
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_STARTSETUP:
        OnStartSetup(hwnd);
        return 0;
    case WM_SETUPDONE:
        ShowClosingDialog(hwnd, wParam != 0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

HDDEDATA CALLBACK DdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return (HDDEDATA)0;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int nCmdShow) {
    MSG msg;

    /* A second instance uses the class that the first one registered. */
    if (!hPrevInstance && !RegisterSetupClass(hInstance))
        return 0;
    if (!CreateSetupWindow(hInstance, nCmdShow))
        return 0;
    hwndStatus = 0;
    PostMessage(hwndSetup, WM_STARTSETUP, 0, 0);
    msg.wParam = 0;
    /* Win32's GetMessage gives -1 on an error: that too ends the loop. */
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
