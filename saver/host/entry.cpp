/* entry.cpp - the module's entry: the choice of role by the command line, the
 * Pen Windows registration and the help hook around the whole run, the saver
 * role's message loop and the configure role's dialog. */
#include <windows.h>
#include <win16.h>

#include "host.h"
#include "../launcher/configure.h"
#include "../launcher/launch.h"
#include "../resources/resource.h"

/* Pen Windows' registration entry: flags word, registration flag. */
typedef void(WINAPI* REGISTERPENAPP)(WORD, BOOL);

// Carries the module from start to exit: WinMain sets up the shared state of host.h, runs one role
// chosen from the command line, then undoes the set-up. The order matters at the start, because
// the section name loaded into SaverSection is also the name under which the help message is
// registered, and the hook is installed only when that registration worked. The saver role creates
// its window and pumps messages until WM_QUIT; the configure role stays inside a modal dialog.
// Both return to WinMain, so the clean-up runs even when a role could not open its window.
enum { ROLE_SAVER, ROLE_CONFIGURE_OWNED, ROLE_CONFIGURE };

/* The command lines that choose a role, compared whole and without regard to
 * case, in this order; anything else opens the configuration without owner. */
static const struct {
    const char* commandLine;
    int role;
} Roles[] = {
    {"/s", ROLE_SAVER},           {"-s", ROLE_SAVER},           {"s", ROLE_SAVER},
    {"/c", ROLE_CONFIGURE_OWNED}, {"-c", ROLE_CONFIGURE_OWNED}, {"c", ROLE_CONFIGURE_OWNED},
};

static const char SaverClassName[] = "WindowsScreenSaverClass";

static int ChooseRole(LPCSTR commandLine) {
    int i;

    // "/S" matches the first row, but an empty line or "/c:120" equals no row and falls through to
    // ROLE_CONFIGURE.
    for (i = 0; i < (int)(sizeof Roles / sizeof Roles[0]); i++)
        if (lstrcmpi(commandLine, Roles[i].commandLine) == 0)
            return Roles[i].role;
    return ROLE_CONFIGURE;
}

static REGISTERPENAPP FindRegisterPenApp(void) {
    // The metric is the Pen Windows library's module handle, or 0 where it is not installed.
    HMODULE penWindows = (HMODULE)(UINT_PTR)GetSystemMetrics(SM_PENWINDOWS);

    if (!penWindows)
        return NULL;
    return (REGISTERPENAPP)(void (*)(void))GetProcAddress(penWindows, "RegisterPenApp");
}

static int RunSaver(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    MSG msg;

    if (!CreateSaverWindow(hInstance, hPrevInstance, nCmdShow, lpCmdLine))
        return 0;
    msg.wParam = 0;
    while (GetMessage(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    REGISTERPENAPP registerPenApp;
    int exitCode;

    ModuleInstance = hInstance;
    registerPenApp = FindRegisterPenApp();
    if (registerPenApp)
        registerPenApp(1, TRUE);
    LoadString(hInstance, IDS_SAVERSECTION, SaverSection, sizeof SaverSection);
    HelpMessage = RegisterWindowMessage(SaverSection);
    if (HelpMessage) {
        HelpHookInstance = MakeProcInstance(PROC_OF(HELPMESSAGEFILTERHOOKFUNCTION), hInstance);
        // The return value is the earlier hook of the chain; the hook function hands it to
        // DefHookProc for messages it does not take.
        NextHelpHook = SetWindowsHook(WH_MSGFILTER, AS_HOOKPROC(HelpHookInstance));
    }

    switch (ChooseRole(lpCmdLine)) {
    case ROLE_SAVER:
        exitCode = RunSaver(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
        break;
    case ROLE_CONFIGURE_OWNED:
        exitCode = RunConfigureDialog(hInstance, TRUE);
        break;
    default:
        exitCode = RunConfigureDialog(hInstance, FALSE);
        break;
    }

    if (registerPenApp)
        registerPenApp(1, FALSE);
    // The same test as at set-up, so only a hook that was asked for is removed; it goes before its
    // procedure instance is freed, since the system could still call it until then.
    if (HelpMessage) {
        UnhookWindowsHook(WH_MSGFILTER, AS_HOOKPROC(HelpHookInstance));
        FreeProcInstance(HelpHookInstance);
    }
    return exitCode;
}

BOOL CreateSaverWindow(HINSTANCE hInstance, HINSTANCE hPrevInstance, int, LPSTR) {
    WNDCLASS wc;

    if (hPrevInstance)
        return 0;
    // With CS_DBLCLKS the second press of a quick pair arrives as a double click, which
    // SaverDefaultProc does not count as a request to end.
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = SCREENSAVERPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = NULL;
    wc.hCursor = NULL;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = SaverClassName;
    if (!RegisterClass(&wc))
        return 0;
    // SaverWindow is set only when this call returns, so messages sent during creation reach the
    // window procedure while it is still NULL.
    SaverWindow = CreateWindowEx(WS_EX_TOPMOST, SaverClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), NULL,
                                 NULL, hInstance, NULL);
    return SaverWindow != NULL;
}

int RunConfigureDialog(HINSTANCE hInstance, BOOL owned) {
    FARPROC dialogProc;
    HWND owner;

    dialogProc = MakeProcInstance(PROC_OF(SCREENSAVERCONFIGUREDIALOG), hInstance);
    if (!dialogProc)
        return 0;
    // Read before the dialog exists, while the active window is still the one to own it; NULL
    // leaves the dialog without owner.
    owner = owned ? GetActiveWindow() : NULL;
    if (MayOpenConfigureDialog(hInstance)) {
        SaverWindow = NULL;
        DialogBox(hInstance, MAKEINTRESOURCE(IDD_CONFIGURE), owner, AS_DLGPROC(dialogProc));
    }
    // DialogBox returns only after the dialog has closed, so nothing calls the instance any more.
    FreeProcInstance(dialogProc);
    return 1;
}

BOOL MayOpenConfigureDialog(HINSTANCE) {
    return 1;
}
