// LZCOPY: the floor of the bench's installation (tools/bench), linked as the
// installer is (its entry point, no start-up code of the C run-time, its
// resources and manifest). What the installation cannot do without, from
// GETPATH's Continue to the end of the copying: the STATUS dialog of the
// installer's own template, made modeless and destroyed, and between the two
// the same LZOpenFile, CopyLZFile and LZClose calls for each file, in a plain
// loop between one LZStart and one LZDone. The rest of the installer's work in
// that time is its own cost (docs/performance.md says which of it is
// unavoidable all the same).
//
//   LZCOPY SOURCE DEST [SOURCE DEST ...]
//
// Like the installer, it waits with a full-screen window of its own, which
// owns the dialog. On Windows the bench's launcher starts the work by posting
// WM_BENCH_GO to that window once the program waits for input, and times it
// to the dialog's destruction; on the stand-in, where the bench times the
// whole run, the program posts it to itself. The exit code is 0, or 1 when a
// file could not be copied.
#include <windows.h>
#include <win16.h>

#include <lzexpand.h>

#include "hook.h"

enum { MAX_FILES = 32, PATH_SIZE = 260 };

static char Paths[2 * MAX_FILES][PATH_SIZE];
static int PathCount;
static HINSTANCE Instance;
static BOOL Copied;

/* Splits the command line at blanks into Paths; 0 when it does not fit or
   does not hold pairs. */
static BOOL SplitCommandLine(LPCSTR p) {
    while (*p) {
        int n = 0;
        while (*p == ' ' || *p == '\t')
            p++;
        if (!*p)
            break;
        if (PathCount == 2 * MAX_FILES)
            return FALSE;
        while (*p && *p != ' ' && *p != '\t') {
            if (n == PATH_SIZE - 1)
                return FALSE;
            Paths[PathCount][n++] = *p++;
        }
        Paths[PathCount++][n] = '\0';
    }
    return PathCount > 0 && PathCount % 2 == 0;
}

static BOOL CopyPair(int i) {
    OFSTRUCT ofSource;
    OFSTRUCT ofDest;
    INT hfSource;
    INT hfDest;
    LONG copied;

    hfSource = LZOpenFile(Paths[i], &ofSource, OF_READ);
    if (hfSource < 0)
        return FALSE;
    hfDest = LZOpenFile(Paths[i + 1], &ofDest, OF_CREATE);
    if (hfDest < 0) {
        LZClose(hfSource);
        return FALSE;
    }
    copied = CopyLZFile(hfSource, hfDest);
    LZClose(hfSource);
    LZClose(hfDest);
    return copied >= 0;
}

static INT_PTR CALLBACK StatusProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

/* The timed work: the dialog, made before the first file and destroyed after
   the last, as the installer's copying makes and destroys it. */
static BOOL CopyAll(HWND owner) {
    HWND status;
    BOOL ok = TRUE;
    int i;

    if (!LZStart())
        return FALSE;
    status = CreateDialog(Instance, "STATUS", owner, StatusProc);
    for (i = 0; ok && i < PathCount; i += 2)
        ok = CopyPair(i);
    LZDone();
    if (status)
        DestroyWindow(status);
    return ok && status;
}

static LRESULT CALLBACK FloorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_BENCH_GO:
        Copied = CopyAll(hwnd);
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int) {
    WNDCLASS wc = {};
    HWND hwnd;
    MSG msg;

    if (!SplitCommandLine(lpCmdLine))
        return 1;
    Instance = hInstance;
    wc.lpfnWndProc = FloorWndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "TessalyBenchInstallFloor";
    if (!RegisterClass(&wc))
        return 1;
    hwnd = CreateWindow("TessalyBenchInstallFloor", NULL, WS_POPUP | WS_VISIBLE, 0, 0,
                        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), NULL, NULL,
                        hInstance, NULL);
    if (!hwnd)
        return 1;
#ifndef _WIN32
    PostMessage(hwnd, WM_BENCH_GO, 0, 0);
#endif
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return Copied ? 0 : 1;
}
