// GATE.EXE: a test program of the Windows build (not on the distribution
// disk), made from the saver's own sources, that holds the saver window open
// long enough for a scenario to type into what it shows. It creates the
// saver's black, topmost, full-screen window in the saver's section of
// CONTROL.INI, with SaverDefaultProc as its default message handling, and:
//
//   GATE ask      asks PasswordGate at once; ends with its answer (1 or 0),
//                 plus 2 when a dialog of the program is still shown after it
//   GATE window   runs the window's message loop: input ends it as it ends the
//                 saver (through the gate), with exit code 0
//   GATE change   without the saver window: installs the help hook as the
//                 saver's entry does and runs the change-password dialog
//                 modally with the module's instance, as its caller does;
//                 ends with the dialog's result (1 written, 0 cancelled)
//
// Anything else ends with 9.
#include <windows.h>
#include <win16.h>
#include <string.h>

#include "saver/host/host.h"
#include "saver/launcher/settings.h"
#include "saver/password/dialogs.h"
#include "saver/password/unlock.h"
#include "saver/resources/resource.h"

// The name of a message of the rules, or NULL for the others.
static const char* TraceName(UINT message) {
    switch (message) {
    case WM_MOUSEMOVE:
        return "mousemove";
    case WM_ACTIVATE:
        return "activate";
    case WM_ACTIVATEAPP:
        return "activateapp";
    case WM_KEYDOWN:
        return "keydown";
    case WM_SYSKEYDOWN:
        return "syskeydown";
    case WM_LBUTTONDOWN:
        return "lbuttondown";
    case WM_CLOSE:
        return "close";
    }
    return NULL;
}

// Each message of the rules, one a line in GATE.LOG beside the program, for
// the scenario's report, noted once the rules have handled it: with where the
// pointer was when it came, and whether a close then waits in the queue
// ("close 1"), so that a scenario reads the outcome of the rule, not a race
// with the close that it may have posted.
static void Trace(UINT message, WPARAM wParam, POINT p, HWND hwnd) {
    const char* name = TraceName(message);
    if (!name)
        return;
    MSG waiting;
    BOOL closing = PeekMessage(&waiting, hwnd, WM_CLOSE, WM_CLOSE, PM_NOREMOVE);
    char line[100];
    wsprintf(line, "%s %u at %d,%d, close %d\r\n", name, (UINT)wParam, (int)p.x, (int)p.y,
             closing ? 1 : 0);
    HANDLE file = CreateFile("GATE.LOG", FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written;
    WriteFile(file, line, (DWORD)lstrlen(line), &written, NULL);
    CloseHandle(file);
}

static LRESULT CALLBACK GateWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT p;
    GetCursorPos(&p);
    LRESULT result = SaverDefaultProc(hwnd, message, wParam, lParam);
    Trace(message, wParam, p, hwnd);
    return result;
}

static HWND CreateGateWindow(HINSTANCE instance) {
    WNDCLASS wc;
    memset(&wc, 0, sizeof wc);
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = GateWindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "TessalyGate";
    if (!RegisterClass(&wc))
        return NULL;
    // A title of its own, by which the scenarios find it.
    return CreateWindowEx(WS_EX_TOPMOST, "TessalyGate", "Tessaly Gate", WS_POPUP | WS_VISIBLE, 0, 0,
                          GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), NULL, NULL,
                          instance, NULL);
}

// Whether a window of this thread other than the saver window is still shown.
static BOOL CALLBACK FindShownDialog(HWND hwnd, LPARAM lParam) {
    if (hwnd != SaverWindow && IsWindowVisible(hwnd)) {
        *(BOOL*)lParam = TRUE;
        return FALSE;
    }
    return TRUE;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    ModuleInstance = instance;
    LoadString(instance, IDS_SAVERSECTION, SaverSection, sizeof SaverSection);
    LoadSettingStrings();
    if (strcmp(commandLine, "change") == 0) {
        HelpMessage = RegisterWindowMessage(SaverSection);
        if (HelpMessage)
            NextHelpHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
        INT_PTR result =
            DialogBox(instance, MAKEINTRESOURCE(IDD_CHANGEPASSWORD), NULL, DLGCHANGEPASSWORD);
        if (HelpMessage)
            UnhookWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
        return (int)result;
    }
    SaverWindow = CreateGateWindow(instance);
    if (!SaverWindow)
        return 8;
    if (strcmp(commandLine, "ask") == 0) {
        WORD answer = PasswordGate(SaverWindow);
        BOOL shown = FALSE;
        EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, (LPARAM)&shown);
        return answer + (shown ? 2 : 0);
    }
    if (strcmp(commandLine, "window") == 0) {
        MSG msg;
        msg.wParam = 0;
        while (GetMessage(&msg, NULL, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return (int)msg.wParam;
    }
    return 9;
}
