// GATE.EXE: a test program of the Windows build (not on the distribution
// disk), made from the saver's own sources, that holds the saver window open
// long enough for a scenario to type into what it shows. It creates the
// saver's black, topmost, full-screen window in the saver's section of
// CONTROL.INI, with SaverDefaultProc as its default message handling, and:
//
//   GATE ask      asks PasswordGate at once; ends with its answer (1 or 0),
//                 plus 2 when a dialog of the program is still shown after it
//
// Anything else ends with 9.
#include <windows.h>
#include <string.h>

#include "saver/host/host.h"
#include "saver/launcher/settings.h"
#include "saver/password/unlock.h"
#include "saver/resources/resource.h"

// The saver host's module-wide values that these sources read.
HINSTANCE ModuleInstance;
char SaverSection[40];
const char ProductName[40] = "Tessaly";
HWND SaverWindow;
BOOL GateRunning;

static LRESULT CALLBACK GateWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return SaverDefaultProc(hwnd, message, wParam, lParam);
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
    return CreateWindowEx(WS_EX_TOPMOST, "TessalyGate", "", WS_POPUP | WS_VISIBLE, 0, 0,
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
    SaverWindow = CreateGateWindow(instance);
    if (!SaverWindow)
        return 8;
    if (strcmp(commandLine, "ask") == 0) {
        WORD answer = PasswordGate(SaverWindow);
        BOOL shown = FALSE;
        EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, (LPARAM)&shown);
        return answer + (shown ? 2 : 0);
    }
    return 9;
}
